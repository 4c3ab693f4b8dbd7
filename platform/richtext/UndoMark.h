#pragma once

#include <QObject>

class QTextDocument;

namespace qel {

class RichDocument;

// A point of a document's undo history to go back to: the text as it stood when the mark was made is the text
// after undoing every step made since. The undo history keeps that text for as long as the document is not undone
// past the mark (a step made there would take the place of those after it) and the history is not cleared (a new
// content); then the mark is lost.
class UndoMark final : public QObject
{
public:
    explicit UndoMark(RichDocument &document, QObject *parent = nullptr);

    // The text as it stood at the mark can still be had back.
    bool isReachable() const { return m_reachable; }
    // Undoes every step made since the mark, as one change that undo history keeps as redo steps; nothing when the
    // mark is lost. True when the text is as it stood at the mark.
    bool goBack();

private:
    void followChange();

    QTextDocument &m_document;
    int m_steps = 0; // the undo steps the document had at the mark
    bool m_reachable = true;
};

} // namespace qel
