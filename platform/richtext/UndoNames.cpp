#include "platform/richtext/UndoNames.h"

#include <QAbstractUndoItem>
#include <QTextDocument>
#include <algorithm>

namespace qel {

namespace {

// An undo item that does nothing: the last of a step, which no insertion joins.
class StepEnd final : public QAbstractUndoItem
{
public:
    void undo() override { }
    void redo() override { }
};

// The last item of a block that an edit made in steps leaves: taken back or done again, it tells which part of
// the edit it ends.
class EditPartEnd final : public QAbstractUndoItem
{
public:
    EditPartEnd(std::shared_ptr<std::optional<EditPartTaken>> taken, std::shared_ptr<const int> parts, int index)
        : m_taken(std::move(taken))
        , m_parts(std::move(parts))
        , m_index(index)
    {
    }
    void undo() override { tell(); }
    void redo() override { tell(); }

private:
    void tell() { *m_taken = EditPartTaken {m_index, *m_parts}; }

    std::shared_ptr<std::optional<EditPartTaken>> m_taken;
    std::shared_ptr<const int> m_parts;
    int m_index;
};

} // namespace

void UndoNames::markEditPart(const std::shared_ptr<const int> &parts, int index)
{
    m_document.appendUndoItem(new EditPartEnd(m_partTaken, parts, index));
}

void closeUndoStep(QTextDocument &document)
{
    document.appendUndoItem(new StepEnd);
}

UndoNames::UndoNames(QTextDocument &document)
    : QObject(&document)
    , m_document(document)
{
    connect(&document, &QTextDocument::undoCommandAdded, this, &UndoNames::stepAdded);
}

void UndoNames::stepAdded()
{
    // one record per undo step count; a step Qt counts twice (the first keystroke) has the same record twice
    const int steps = m_document.availableUndoSteps();
    const Step added = m_joining && !m_steps.isEmpty() ? m_steps.last() : m_pending;
    const qsizetype kept = std::min<qsizetype>(m_steps.size(), std::max(steps - 1, 0));
    m_steps.resize(kept);
    m_steps.resize(std::max(steps, 1), added);
}

const UndoNames::Step *UndoNames::step(bool next) const
{
    const int steps = m_document.availableUndoSteps();
    if (!next)
        return steps > 0 && steps <= m_steps.size() ? &m_steps[steps - 1] : nullptr;
    // availableRedoSteps() stays 0 after undoing an edit block; isRedoAvailable() does not
    return m_document.isRedoAvailable() && steps < m_steps.size() ? &m_steps[steps] : nullptr;
}

int UndoNames::undoName() const
{
    const Step *undone = step(false);
    return undone ? undone->name : UndoName::Unknown;
}

int UndoNames::redoName() const
{
    const Step *redone = step(true);
    return redone ? redone->name : UndoName::Unknown;
}

bool UndoNames::undoKeepsSelection() const
{
    const Step *undone = step(false);
    return undone && undone->keepsSelection;
}

bool UndoNames::redoKeepsSelection() const
{
    const Step *redone = step(true);
    return redone && redone->keepsSelection;
}

} // namespace qel
