#pragma once

#include <QList>
#include <QObject>
#include <memory>
#include <optional>

class QTextDocument;

namespace qel {

// Which block of the document's history an undo or a redo took last, of an edit made in steps (one block a step):
// its number from 0, and how many blocks the edit left.
struct EditPartTaken
{
    int index = 0;
    int parts = 0;
};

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
// for it keeps that name. A step that changes formats alone says so too: undoing and redoing it keeps the selection.
class UndoNames final : public QObject
{
public:
    explicit UndoNames(QTextDocument &document);

    // The name the next undo step takes; an edit sets it back to Unknown once it is made.
    void setPending(int name) { m_pending.name = name; }
    // The next undo step changes formats alone (until set back).
    void setPendingKeepsSelection(bool keeps) { m_pending.keepsSelection = keeps; }
    int undoName() const;
    int redoName() const;
    // Whether the step that undo or redo would take changes formats alone.
    bool undoKeepsSelection() const;
    bool redoKeepsSelection() const;
    // The edits from now on join the last undo step, which keeps its record (until set back).
    void setJoining(bool joining) { m_joining = joining; }
    // Forgets every name, for a document whose undo history starts anew.
    void clear() { m_steps.clear(); }

    // Called inside an open edit block that an edit made in steps leaves: the block is its part `index`; `parts`
    // counts them, and is whole once the edit is over. An undo or a redo that takes the block says so (partTaken),
    // so that it takes the edit's other parts too.
    void markEditPart(const std::shared_ptr<const int> &parts, int index);
    // The edit's part the last undo or redo took, if it took one; forgotten before each.
    std::optional<EditPartTaken> partTaken() const { return *m_partTaken; }
    void forgetPartTaken() { m_partTaken->reset(); }

private:
    struct Step
    {
        int name = UndoName::Unknown;
        bool keepsSelection = false;
    };

    void stepAdded();
    // The step undo (next: redo) would take, or none.
    const Step *step(bool next) const;

    QTextDocument &m_document;
    QList<Step> m_steps; // oldest first
    Step m_pending;
    bool m_joining = false;
    // what the marks of the edits made in steps tell as they are undone or redone
    std::shared_ptr<std::optional<EditPartTaken>> m_partTaken = std::make_shared<std::optional<EditPartTaken>>();
};

// Called inside an open edit block: the text typed after the block is a step of its own. Qt joins an insertion to the
// step before it when the step ended with an insertion just before it, so a long edit whose last change was put in
// where the caret stays would be taken back with the next letter typed.
void closeUndoStep(QTextDocument &document);

// The edits made in its lifetime join the last undo step, whose name stays.
class JoinedStep
{
public:
    explicit JoinedStep(UndoNames &names)
        : m_names(names)
    {
        m_names.setJoining(true);
    }
    ~JoinedStep() { m_names.setJoining(false); }
    JoinedStep(const JoinedStep &) = delete;
    JoinedStep &operator=(const JoinedStep &) = delete;

private:
    UndoNames &m_names;
};

// Names the undo step of the edits made in its lifetime.
class PendingName
{
public:
    PendingName(UndoNames &names, int name)
        : m_names(names)
    {
        m_names.setPending(name);
    }
    ~PendingName() { m_names.setPending(UndoName::Unknown); }
    PendingName(const PendingName &) = delete;
    PendingName &operator=(const PendingName &) = delete;

private:
    UndoNames &m_names;
};

} // namespace qel
