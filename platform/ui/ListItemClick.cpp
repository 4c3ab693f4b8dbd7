#include "platform/ui/ListItemClick.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QKeyEvent>

namespace qel {

namespace {

// The keys that move the list's current row, or choose the row it is on.
bool choosesRow(const QKeyEvent &key)
{
    // Ctrl moves the current row without choosing it, as the list does
    if (key.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier))
        return false;
    switch (key.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Space:
        return true;
    default:
        return false;
    }
}

} // namespace

ListItemClick::ListItemClick(QAbstractItemView *list)
    : QObject(list)
    , m_list(list)
{
    list->installEventFilter(this);
    connect(list, &QAbstractItemView::clicked, this, &ListItemClick::ItemClick);
}

bool ListItemClick::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_list || event->type() != QEvent::KeyPress || !choosesRow(*static_cast<QKeyEvent *>(event)))
        return false;
    // the list moves first; then a row it moved to, or chose where it stood unchosen (the first row the focus
    // lands on), is opened
    const QPersistentModelIndex before = m_list->currentIndex();
    const bool wasChosen = before.isValid() && m_list->selectionModel()
        && m_list->selectionModel()->isRowSelected(before.row(), before.parent());
    static_cast<QObject *>(m_list)->event(event);
    const QModelIndex now = m_list->currentIndex();
    if (now.isValid() && (now.row() != before.row() || !wasChosen))
        emit ItemClick(now);
    return true;
}

} // namespace qel
