#include "platform/richtext/EditSteps.h"

#include "platform/richtext/LayoutHold.h"
#include "platform/richtext/UndoNames.h"

#include <QElapsedTimer>
#include <QScopedValueRollback>
#include <QTextDocument>
#include <QTimer>

namespace qel {

namespace {

// A step's time, with what Qt takes to lay out the step's change: short enough that the window answers at once.
constexpr int StepMs = 20;
// The least a step edits for, however long its change took to lay out the last time.
constexpr int LeastStepMs = 4;
// How long an edit shown at the end that keeps its parts edits for in one part: taking a part back or doing it again
// costs less than making it did (a paste's reading of its text aside), so that an undo in steps stays short.
constexpr int PartMs = 60;

} // namespace

void takeHistoryStep(QTextDocument &document, bool undo, QTextCursor &cursor)
{
    const NoLayoutWhenAsked asked(document);
    if (undo)
        document.undo(&cursor);
    else
        document.redo(&cursor);
}

HistoryWalk::HistoryWalk(
    QTextDocument &document, UndoNames &names, bool undo, int parts, std::function<void(bool done, QTextCursor)> ended)
    : m_document(document)
    , m_names(names)
    , m_undo(undo)
    , m_parts(parts)
    , m_cursor(&document)
    , m_ended(std::move(ended))
{
}

bool HistoryWalk::step(QDeadlineTimer deadline)
{
    // a block of the history at least, however little time there is
    for (;;) {
        const bool forward = !m_turned;
        if (forward ? m_taken >= m_parts : m_taken <= 0)
            return true;
        const bool undo = forward == m_undo;
        if (undo ? !m_document.isUndoAvailable() : !m_document.isRedoAvailable())
            return true;
        m_names.forgetPartTaken();
        takeHistoryStep(m_document, undo, m_cursor);
        m_taken += forward ? 1 : -1;
        // a block that is no part of the edit ends the walk there
        if (!m_names.partTaken())
            return true;
        if (deadline.hasExpired())
            return false;
    }
}

int HistoryWalk::percent() const
{
    // turned back, it goes down again
    return m_parts == 0 ? 100 : m_taken * 100 / m_parts;
}

void HistoryWalk::ended(bool stopped)
{
    if (m_ended)
        m_ended(!stopped && !m_turned && m_taken == m_parts, m_cursor);
}

EditSteps::EditSteps(QTextDocument &document, UndoNames &names)
    : QObject(&document)
    , m_document(document)
    , m_names(names)
    , m_stepMs(StepMs)
    , m_partLimitMs(PartMs)
{
    connect(&document, &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
        if (m_stepping && (removed != 0 || added != 0))
            m_changed = true;
    });
}

EditSteps::~EditSteps() = default;

bool EditSteps::start(std::unique_ptr<SteppedEdit> edit, StepsShown shown, int undoName)
{
    if (m_edit)
        return false;
    // the first step's time counts from here, what the edit sets up before it included
    m_firstDeadline = QDeadlineTimer(m_stepMs);
    m_edit = std::move(edit);
    m_shown = shown == StepsShown::InHistory ? shown : StepsShown::EachStep;
    m_stage = Stage::Editing;
    m_undoName = undoName;
    m_first = true;
    m_parts = std::make_shared<int>(0);
    m_changed = false;
    m_lastDeliveryMs = 0;
    m_partMs = 0;
    m_block = QTextCursor(&m_document);
    emit runningChanged(true);
    if (shown == StepsShown::AtTheEnd)
        holdTheLayout();
    // a walk of the history has taken its first part already, and says so: the next waits for the event loop
    if (shown == StepsShown::InHistory) {
        emit progress(m_edit->percent());
        QTimer::singleShot(0, this, [this, walk = m_edit.get()] {
            if (m_edit.get() == walk)
                runStep();
        });
    } else {
        runStep();
    }
    return true;
}

void EditSteps::holdTheLayout()
{
    // nothing is laid out while the steps add to their open change, the edit's last part
    m_shown = StepsShown::AtTheEnd;
    m_hold.emplace(m_document);
    m_stepsBeforeBlock = m_document.availableUndoSteps();
    m_block.beginEditBlock();
}

std::pair<int, int> EditSteps::undoShape() const
{
    return {m_document.characterCount(), m_document.availableUndoSteps()};
}

bool EditSteps::changedBetweenSteps() const
{
    return !m_first && undoShape() != m_shapeAfterStep;
}

void EditSteps::closeStep()
{
    // a block that changed the document is the edit's next part, which the undo of the edit takes with the others;
    // its mark ends it, so that the text typed after the edit is a step of its own
    if (m_document.availableUndoSteps() > m_stepsBeforeBlock) {
        m_names.markEditPart(m_parts, *m_parts);
        ++*m_parts;
    }
}

void EditSteps::nextPart()
{
    // the open change ends as a part of the edit, with the layout held: nothing is laid out for it, and the next
    // part goes on in a change of its own
    closeStep();
    m_block.endEditBlock();
    m_stepsBeforeBlock = m_document.availableUndoSteps();
    m_block.beginEditBlock();
    m_partMs = 0;
}

bool EditSteps::stepUntil(QDeadlineTimer deadline)
{
    const QScopedValueRollback stepping(m_stepping, true);
    const PendingName name(m_names, m_undoName);
    bool done = false;
    if (m_shown != StepsShown::EachStep) {
        QElapsedTimer timer;
        timer.start();
        done = m_edit->step(deadline);
        m_partMs += timer.elapsed();
        if (!done && m_shown == StepsShown::AtTheEnd && m_edit->keepsItsParts() && m_partMs >= m_partLimitMs)
            nextPart();
    } else {
        // each step is a change of its own and a block of the history, a part of the edit that the user's undo takes
        // back with the others (in steps too); the change ends also when the edit fails half-way
        m_stepsBeforeBlock = m_document.availableUndoSteps();
        m_block.beginEditBlock();
        struct EndBlock
        {
            EditSteps &steps;
            ~EndBlock()
            {
                steps.closeStep();
                QElapsedTimer timer;
                timer.start();
                steps.m_block.endEditBlock();
                steps.m_lastDeliveryMs = timer.elapsed();
            }
        };
        {
            const EndBlock endBlock {*this};
            done = m_edit->step(deadline);
        }
    }
    m_first = false;
    m_shapeAfterStep = undoShape();
    return done;
}

qint64 EditSteps::editTime() const
{
    if (m_stepMs == 0)
        return 0;
    // a step whose change is laid out at once leaves room for that
    if (m_shown != StepsShown::EachStep)
        return m_stepMs;
    return std::max<qint64>(m_stepMs - m_lastDeliveryMs, LeastStepMs);
}

void EditSteps::runStep()
{
    switch (m_stage) {
    case Stage::Idle:
        return;
    case Stage::Delivering:
        deliver();
        m_stage = Stage::Releasing;
        QTimer::singleShot(0, this, &EditSteps::runStep);
        return;
    case Stage::Releasing:
        // the layout starts over from the top
        m_hold.reset();
        end(m_stoppedEarly);
        return;
    case Stage::Editing:
        break;
    }
    // an edit made between the steps ends the edit: nothing else goes into its undo step
    if (changedBetweenSteps()) {
        endInSteps(true);
        return;
    }
    bool done = false;
    try {
        done = stepUntil(m_first ? m_firstDeadline : QDeadlineTimer(editTime()));
    } catch (...) {
        // a failure ends the edit with what it made, and goes on to the caller
        endAtOnce(true);
        throw;
    }
    emit progress(m_edit->percent());
    if (done) {
        endInSteps(false);
        return;
    }
    // a step whose change takes longer to lay out than a step may take holds the layout until the edit is over, as
    // a load does
    if (m_shown == StepsShown::EachStep && m_stepMs > 0 && m_lastDeliveryMs > m_stepMs && !m_edit->keepsItsParts())
        holdTheLayout();
    QTimer::singleShot(0, this, &EditSteps::runStep);
}

void EditSteps::endInSteps(bool stopped)
{
    m_stoppedEarly = stopped;
    if (m_shown != StepsShown::AtTheEnd) {
        end(stopped);
        return;
    }
    // taking the change in and laying the text out again each go over the whole document: an event each
    m_stage = Stage::Delivering;
    QTimer::singleShot(0, this, &EditSteps::runStep);
}

void EditSteps::finish()
{
    while (m_stage == Stage::Editing) {
        if (changedBetweenSteps()) {
            endAtOnce(true);
            return;
        }
        if (stepUntil(QDeadlineTimer(QDeadlineTimer::Forever))) {
            endAtOnce(false);
            return;
        }
    }
    if (m_stage != Stage::Idle)
        endAtOnce(m_stoppedEarly);
}

void EditSteps::stop()
{
    if (m_stage == Stage::Editing)
        endAtOnce(true);
    else if (m_stage != Stage::Idle)
        endAtOnce(m_stoppedEarly);
}

void EditSteps::endAtOnce(bool stopped)
{
    if (m_shown == StepsShown::AtTheEnd) {
        if (m_stage == Stage::Editing || m_stage == Stage::Delivering)
            deliver();
        m_hold.reset();
    }
    end(stopped);
}

void EditSteps::deliver()
{
    // the change is taken in with the layout held, so that nothing is laid out for it
    emit delivering();
    const QScopedValueRollback stepping(m_stepping, true);
    const PendingName name(m_names, m_undoName);
    closeStep();
    m_block.endEditBlock();
}

void EditSteps::end(bool stopped)
{
    std::unique_ptr<SteppedEdit> edit = std::move(m_edit);
    m_stage = Stage::Idle;
    m_block = QTextCursor();
    emit runningChanged(false);
    if (edit)
        edit->ended(stopped);
    emit ended(stopped, std::exchange(m_changed, false));
}

void EditSteps::drop()
{
    if (m_stage == Stage::Idle)
        return;
    // the open change ends with the windows around the document already going: quietly, with the layout held
    if (m_shown == StepsShown::AtTheEnd && m_stage != Stage::Releasing) {
        const QSignalBlocker quiet(m_document);
        m_block.endEditBlock();
    }
    m_hold.reset();
    m_stage = Stage::Idle;
    m_block = QTextCursor();
    m_edit.reset();
}

} // namespace qel
