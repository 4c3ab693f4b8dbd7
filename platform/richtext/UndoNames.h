#pragma once

#include <QList>
#include <QObject>

class QTextDocument;

namespace qel {

// Names of undo actions (UID_*).
namespace UndoName {
constexpr int Unknown = 0;
constexpr int Typing = 1;
constexpr int Delete = 2;
constexpr int DragDrop = 3;
constexpr int Cut = 4;
constexpr int Paste = 5;
} // namespace UndoName

// The name of each undo step of a document: an edit names itself while it is made, and the step the document adds
// for it keeps that name.
class UndoNames final : public QObject
{
public:
    explicit UndoNames(QTextDocument &document);

    // The name the next undo step takes; an edit sets it back to Unknown once it is made.
    void setPending(int name) { m_pending = name; }
    int undoName() const;
    int redoName() const;
    // Forgets every name, for a document whose undo history starts anew.
    void clear() { m_names.clear(); }

private:
    void stepAdded();

    QTextDocument &m_document;
    QList<int> m_names; // oldest first
    int m_pending = UndoName::Unknown;
};

} // namespace qel
