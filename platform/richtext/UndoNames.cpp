#include "platform/richtext/UndoNames.h"

#include <QTextDocument>
#include <algorithm>

namespace qel {

UndoNames::UndoNames(QTextDocument &document)
    : QObject(&document)
    , m_document(document)
{
    connect(&document, &QTextDocument::undoCommandAdded, this, &UndoNames::stepAdded);
}

void UndoNames::stepAdded()
{
    // one name per undo step count; a step Qt counts twice (the first keystroke) has the same name twice
    const int steps = m_document.availableUndoSteps();
    const qsizetype kept = std::min<qsizetype>(m_names.size(), std::max(steps - 1, 0));
    m_names.resize(kept);
    m_names.resize(std::max(steps, 1), m_pending);
}

int UndoNames::undoName() const
{
    const int steps = m_document.availableUndoSteps();
    return steps > 0 && steps <= m_names.size() ? m_names[steps - 1] : UndoName::Unknown;
}

int UndoNames::redoName() const
{
    const int steps = m_document.availableUndoSteps();
    // availableRedoSteps() stays 0 after undoing an edit block; isRedoAvailable() does not
    return m_document.isRedoAvailable() && steps < m_names.size() ? m_names[steps] : UndoName::Unknown;
}

} // namespace qel
