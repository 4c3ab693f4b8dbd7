#pragma once

#include "platform/richtext/LayoutHold.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QTextCursor>
#include <functional>
#include <memory>
#include <optional>

class QTextDocument;

namespace qel {

class UndoNames;

// Takes a step of the document's undo history back (undo) or again, and puts the cursor where Qt puts the caret
// after it: at the end of the text the step put back, which is not laid out as far as there for it (Qt asks for the
// layout of the caret's paragraph, and a long text put back was laid out to its end in one go).
void takeHistoryStep(QTextDocument &document, bool undo, QTextCursor &cursor);

// What an edit made in steps does in each step: it edits on until the deadline, and says how far it has come.
class SteppedEdit
{
public:
    virtual ~SteppedEdit() = default;
    // Edits on until the deadline (one that has expired: at least a little); true once all is done.
    virtual bool step(QDeadlineTimer deadline) = 0;
    // How far the edit has come, from 0 to 100.
    virtual int percent() const = 0;
    // The edit has ended, done or not; what it leaves (a caret, a result) is handed on here.
    virtual void ended(bool stopped) { Q_UNUSED(stopped); }
    // True for an edit whose undo and redo go in steps too. Shown step by step, its steps stay parts of their own
    // however long their change takes to lay out (a removal, whose steps Qt is slow to take in for a reason of its
    // own: it looks over the whole document after each step that took a table out); shown at the end, its open
    // change ends as a part every so often, with the layout still held (a long paste).
    virtual bool keepsItsParts() const { return false; }
};

// The undo or the redo of an edit made in steps, whose parts (UndoNames::markEditPart) it takes one after the other
// for as long as a step lasts (StepsShown::InHistory); the first part is taken before it starts. Turned back, it
// takes what it has done back again, so that the document is either as the whole undo or redo leaves it or as it was
// before it, never between.
class HistoryWalk final : public SteppedEdit
{
public:
    // parts: how many blocks of the history it takes, the one taken already included. ended is told whether the
    // walk was done whole (not turned back, nor ended by an edit between its steps) and the cursor where the
    // document's history put the caret last.
    HistoryWalk(QTextDocument &document, UndoNames &names, bool undo, int parts,
        std::function<void(bool done, QTextCursor)> ended);

    bool step(QDeadlineTimer deadline) override;
    int percent() const override;
    void ended(bool stopped) override;
    // From now on the parts taken are taken back.
    void turnBack() { m_turned = true; }
    bool isUndo() const { return m_undo; }

private:
    QTextDocument &m_document;
    UndoNames &m_names;
    const bool m_undo;
    const int m_parts;
    int m_taken = 1;
    bool m_turned = false;
    QTextCursor m_cursor;
    std::function<void(bool, QTextCursor)> m_ended;
};

// How the steps of an edit reach the document's layout and its views.
enum class StepsShown {
    // Each step is a change of its own that is laid out and shown at once (a Replace All, whose steps change text
    // that is laid out already), until a step's change takes longer to lay out than a step may take: from there on
    // the edit is shown at the end.
    EachStep,
    // The steps add to one open change that the document takes in with its layout held, so that nothing is laid out
    // on the way; the layout starts over from the top at the end (a long paste, as a load reads a file).
    AtTheEnd,
    // The steps walk the document's own undo history (an undo or a redo of an edit made in steps): they open no
    // change and make no undo step of their own, and each is laid out and shown at once.
    InHistory,
};

// The edit of a document that goes on in steps from the event loop, so that the window answers while a long edit
// runs: one at a time, one undo step of the user's however many steps it takes, the document whole after every step.
// An edit shown step by step leaves a step of the document's history for each of its steps, each going on the one
// before it (UndoNames), so that its undo and redo can go in steps too; one shown at the end leaves one, or one for
// each part when it keeps its parts. Its views
// take no edits meanwhile (runningChanged); an edit made between the steps all the same (a command of the program)
// ends it where it stands, so that nothing is mixed into its undo step.
class EditSteps final : public QObject
{
    Q_OBJECT

public:
    EditSteps(QTextDocument &document, UndoNames &names);
    ~EditSteps() override;

    // Starts an edit whose undo step takes the name; its first step runs at once (a walk of the history, which has
    // taken its first part before: from the event loop), and an edit that is done in it
    // ends before the call returns. False, with nothing done, while another edit runs.
    bool start(std::unique_ptr<SteppedEdit> edit, StepsShown shown, int undoName);
    bool isRunning() const { return m_stage != Stage::Idle; }
    // True inside a step: the edit's own changes are made.
    bool isStepping() const { return m_stepping; }
    // Makes the rest of the edit at once (a save needs the whole text).
    void finish();
    // Ends the edit where it stands.
    void stop();
    // Drops the edit under way quietly, for a document that is going away.
    void drop();
    // The time a step takes; 0 (for tests): each step makes the least it can.
    void setStepMs(int milliseconds) { m_stepMs = std::max(milliseconds, 0); }
    // How long an edit shown at the end that keeps its parts edits for in a part; 0 (for tests): a part a step.
    void setPartMs(int milliseconds) { m_partLimitMs = std::max(milliseconds, 0); }

signals:
    // An edit began (true) or ended (false): the views take no edits meanwhile.
    void runningChanged(bool running);
    void progress(int percent);
    // The edit is taken in now, with the layout held (an edit shown at the end).
    void delivering();
    // The edit has ended; changed: it changed the document.
    void ended(bool stopped, bool changed);

private:
    // An edit runs its steps, then (shown at the end) its change is taken in and the layout released, each an event.
    enum class Stage { Idle, Editing, Delivering, Releasing };

    void runStep();
    // Runs a step (until the deadline); true once the edit is done.
    bool stepUntil(QDeadlineTimer deadline);
    // How long the next step edits for.
    qint64 editTime() const;
    // From here on the steps add to one open change that nothing lays out.
    void holdTheLayout();
    // Marks the block of the history being made as a part of the edit, when it changed the document: its mark ends
    // it, so that the typing after it is a step of its own.
    void closeStep();
    // Ends the open change of an edit shown at the end as a part of it, and opens the next.
    void nextPart();
    // True when the document was changed from elsewhere since the last step.
    bool changedBetweenSteps() const;
    std::pair<int, int> undoShape() const;
    void endInSteps(bool stopped);
    void endAtOnce(bool stopped);
    void deliver();
    void end(bool stopped);

    QTextDocument &m_document;
    UndoNames &m_names;
    std::unique_ptr<SteppedEdit> m_edit;
    Stage m_stage = Stage::Idle;
    StepsShown m_shown = StepsShown::EachStep;
    int m_undoName = 0;
    QTextCursor m_block; // holds the edit block: open between the steps of an edit shown at the end
    bool m_first = true;
    std::shared_ptr<int> m_parts; // the blocks of the history the edit has left, each marked (UndoNames)
    int m_stepsBeforeBlock = 0; // and before the block of the history being made
    bool m_stepping = false;
    bool m_changed = false;
    bool m_stoppedEarly = false;
    std::optional<LayoutHold> m_hold; // the layout, held while an edit shown at the end runs
    std::pair<int, int> m_shapeAfterStep; // the document's length and undo steps after the last step
    int m_stepMs;
    int m_partLimitMs;
    qint64 m_partMs = 0; // the time the edit has edited for in the part being made
    QDeadlineTimer m_firstDeadline;
    qint64 m_lastDeliveryMs = 0; // what laying out the last step's change took, taken from the next step's time
};

} // namespace qel
