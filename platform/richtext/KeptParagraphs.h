#pragma once

#include "platform/richtext/QtPosition.h"

#include <QList>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>

class QTextBlock;
class QTextDocument;

namespace qel {

// The paragraphs that keys typed while a file comes in have changed, kept as the file had them. The file's text comes
// in with no undo history, so the keys go in at once without one; once the text is whole the paragraphs are put back
// as they were, for the same keys to go in again as ordinary, undoable typing. The kept paragraphs are one run of
// whole paragraphs outside tables and frames, before the text still coming in.
class KeptParagraphs final
{
public:
    explicit KeptParagraphs(QTextDocument &document);

    // Whether the paragraphs from the one holding `from` to the one holding `to` can be kept: each outside tables
    // and frames, and a paragraph after the last.
    bool canKeep(QtPosition from, QtPosition to) const;
    // Keeps them, before an edit of them, with the paragraphs kept already and those between: the kept run grows to
    // take them in.
    void keep(QtPosition from, QtPosition to);
    bool isEmpty() const { return m_paragraphs.isEmpty(); }
    // Puts the kept paragraphs back as they were kept, and forgets them.
    void putBack();
    void clear();

private:
    struct Run
    {
        QString text;
        QTextCharFormat format;
    };
    struct Paragraph
    {
        QTextBlockFormat format;
        QTextCharFormat markFormat;
        QList<Run> runs;
    };
    static Paragraph paragraphOf(const QTextBlock &block);

    QTextDocument &m_document;
    QList<Paragraph> m_paragraphs;
    int m_start = 0; // where the first kept paragraph begins: the text before it is not edited
    QTextCursor m_after; // at the start of the paragraph after the last kept one, moved on by the edits before it
};

} // namespace qel
