#include "platform/richtext/UndoMark.h"

#include "platform/richtext/RichDocument.h"

#include <QTextDocument>

namespace qel {

UndoMark::UndoMark(RichDocument &document, QObject *parent)
    : QObject(parent)
    , m_document(document.textDocument())
    , m_steps(m_document.availableUndoSteps())
{
    connect(&m_document, &QTextDocument::contentsChange, this, &UndoMark::followChange);
    // a new content (an open, a file's text set) starts the history anew
    connect(&document, &RichDocument::contentReplaced, this, [this] { m_reachable = false; });
}

void UndoMark::followChange()
{
    // undone past the mark: what is made from here on takes the place of the steps the mark stands on, and a
    // cleared history has none of them
    if (m_document.availableUndoSteps() < m_steps || !m_document.isUndoRedoEnabled())
        m_reachable = false;
}

bool UndoMark::goBack()
{
    if (!m_reachable)
        return false;
    while (m_document.availableUndoSteps() > m_steps) {
        const int before = m_document.availableUndoSteps();
        m_document.undo();
        if (m_document.availableUndoSteps() >= before)
            break;
    }
    return m_reachable && m_document.availableUndoSteps() == m_steps;
}

} // namespace qel
