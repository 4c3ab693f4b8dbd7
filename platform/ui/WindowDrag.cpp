/*
 * Drags a frameless window. A left press first asks the mover for the window system's move. Only
 * if that fails is the pointer's offset from the frame's corner stored, and later moves apply it
 * until release.
 */
#include "platform/ui/WindowDrag.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace qel {

bool SystemWindowMover::startSystemMove(QWidget *window)
{
    QWindow *handle = window->windowHandle();
    // A widget without a native window has no handle, which counts as failure.
    return handle && handle->startSystemMove();
}

BorderlessDrag::BorderlessDrag(QWidget *window, WindowMover *mover)
    : m_window(window)
    , m_mover(mover)
{
}

bool BorderlessDrag::press(const QMouseEvent &event)
{
    if (event.button() != Qt::LeftButton)
        return false;
    m_offset.reset();
    SystemWindowMover system;
    WindowMover &mover = m_mover ? *m_mover : static_cast<WindowMover &>(system);
    if (mover.startSystemMove(m_window))
        return true;
    // the window system cannot move it: follow the mouse by hand
    m_offset = event.globalPosition().toPoint() - m_window->frameGeometry().topLeft();
    return true;
}

bool BorderlessDrag::move(const QMouseEvent &event)
{
    if (!m_offset || !(event.buttons() & Qt::LeftButton))
        return false;
    m_window->move(event.globalPosition().toPoint() - *m_offset);
    return true;
}

void BorderlessDrag::release()
{
    m_offset.reset();
}

} // namespace qel
