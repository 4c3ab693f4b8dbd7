#include "platform/core/VirtualKeys.h"
#include "platform/core/WindowMessages.h"
#include "platform/richtext/LayoutSteps.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/richtext/RichTextEdits.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>

namespace qel {

std::optional<std::pair<int, int>> RichTextBox::linkUnder(const QPoint &viewportPoint) const
{
    // the character under the point, not the caret place nearest it, which lies past a character's right half
    const std::optional<int> character = characterUnder(viewportPoint);
    return character ? linkAt(*character) : std::nullopt;
}

void RichTextBox::mousePressEvent(QMouseEvent *event)
{
    // a click gives up a wait to go to the end: the keys typed meanwhile land where the caret stood
    m_model->layout().stopReaching();
    m_toEndAfterLoad.reset();
    replayKeysAhead();
    if (event->button() == Qt::LeftButton && !(event->modifiers() & Qt::ShiftModifier))
        letGoOfSelectionNotLaidOut();
    const QPointF p = event->position();
    // a press inside the selection may start a drag of it (as Qt decides); protected text must not move away
    const QTextCursor selection = textCursor();
    const int at = cursorForPosition(p.toPoint()).position();
    m_guardDrag = event->button() == Qt::LeftButton && !(event->modifiers() & Qt::ShiftModifier)
        && selection.hasSelection() && at >= selection.selectionStart() && at <= selection.selectionEnd()
        && m_model->edits().touchesProtected(selection);
    emit MouseDown(VirtualKeys::Buttons(event->button()), VirtualKeys::ShiftMask(event->modifiers()), twipsOf(p.x()), twipsOf(p.y()));
    if (const auto link = linkUnder(p.toPoint()); link && event->button() == Qt::LeftButton)
        emit LinkEvent(WM::LBUTTONDOWN, link->first, link->second);
    QTextEdit::mousePressEvent(event);
    // Qt's triple click takes the paragraph with its end, which in a table may close the cell
    if (event->button() == Qt::LeftButton && !(event->modifiers() & Qt::ShiftModifier)) {
        const int start = SelStart();
        if (const auto kept = m_model->paragraphKeptInItsCell(start, start + SelLength()))
            selectRange(kept->first, kept->second);
    }
}

void RichTextBox::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF p = event->position();
    emit MouseMove(VirtualKeys::Buttons(event->buttons()), VirtualKeys::ShiftMask(event->modifiers()), twipsOf(p.x()), twipsOf(p.y()));
    const auto link = linkUnder(p.toPoint());
    if (m_autoUrl || link || m_pointingAtLink) {
        viewport()->setCursor(link ? Qt::PointingHandCursor : Qt::IBeamCursor);
        if (link)
            emit LinkEvent(WM::MOUSEMOVE, link->first, link->second);
    }
    m_pointingAtLink = link.has_value();
    if (m_guardDrag && (event->buttons() & Qt::LeftButton) && !isReadOnly()) {
        // Qt offers a move only when the text is editable; while a drag may start it is not, so a drag of
        // protected text can copy it but never take it away
        const Qt::TextInteractionFlags flags = textInteractionFlags();
        setTextInteractionFlags(flags & ~Qt::TextEditable);
        QTextEdit::mouseMoveEvent(event);
        setTextInteractionFlags(flags);
        return;
    }
    QTextEdit::mouseMoveEvent(event);
}

void RichTextBox::mouseReleaseEvent(QMouseEvent *event)
{
    const QPointF p = event->position();
    emit MouseUp(VirtualKeys::Buttons(event->button()), VirtualKeys::ShiftMask(event->modifiers()), twipsOf(p.x()), twipsOf(p.y()));
    if (const auto link = linkUnder(p.toPoint()); link && event->button() == Qt::LeftButton)
        emit LinkEvent(WM::LBUTTONUP, link->first, link->second);
    QTextEdit::mouseReleaseEvent(event);
    m_guardDrag = false;
}

void RichTextBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    emit DblClick();
    QTextEdit::mouseDoubleClickEvent(event);
}

// ---- menu, drag and drop ----

QMenu *RichTextBox::createContextMenu(const QPoint &position)
{
    const QPoint inDocument = position + QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
    QMenu *menu = createStandardContextMenu(inDocument);
    // Qt's Cut and Delete change the document directly; these go through the protection check instead, and Undo
    // and Redo keep the selection over a change of formats
    for (QAction *action : menu->actions()) {
        if (action->objectName() == QLatin1String("edit-cut")) {
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, &RichTextBox::cutToClipboard);
        } else if (action->objectName() == QLatin1String("edit-delete")) {
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, &RichTextBox::deleteSelection);
        } else if (action->objectName() == QLatin1String("edit-undo")) {
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, &RichTextBox::undoEdit);
        } else if (action->objectName() == QLatin1String("edit-redo")) {
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, &RichTextBox::redoEdit);
        }
    }
    return menu;
}

void RichTextBox::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createContextMenu(event->pos());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    event->accept();
}

void RichTextBox::endDropFeedback()
{
    // the text edit draws a drop caret until the drag leaves
    QDragLeaveEvent leave;
    QTextEdit::dragLeaveEvent(&leave);
}

void RichTextBox::dragMoveEvent(QDragMoveEvent *event)
{
    QTextEdit::dragMoveEvent(event);
    const QtPosition position = positionOf(cursorForPosition(event->position().toPoint()));
    if (event->isAccepted() && m_model->edits().rangeTouchesProtected(position, position))
        event->ignore();
}

void RichTextBox::dropEvent(QDropEvent *event)
{
    const QtPosition position = positionOf(cursorForPosition(event->position().toPoint()));
    const bool own = event->source() == viewport() || event->source() == this;
    if (!isReadOnly() && own && event->dropAction() == Qt::MoveAction) {
        // a move within the box is done here, so that it is refused whole when protected text is involved
        endDropFeedback();
        if (moveSelectionTo(m_model->userPosition(position))) {
            event->accept();
        } else {
            event->setDropAction(Qt::IgnoreAction);
            event->ignore();
        }
        return;
    }
    if (!isReadOnly() && m_model->edits().rangeTouchesProtected(position, position)) {
        // refused before anything is taken from the drag's source
        endDropFeedback();
        event->setDropAction(Qt::IgnoreAction);
        event->ignore();
        return;
    }
    QTextEdit::dropEvent(event);
}

} // namespace qel
