#pragma once

#include <QPoint>

#include <optional>

class QMouseEvent;
class QWidget;

namespace qel {

// Starts moving a window with the mouse as if its title bar were grabbed.
class WindowMover
{
public:
    virtual ~WindowMover() = default;
    // Returns false when the window system cannot move it; the window then follows the mouse itself.
    virtual bool startSystemMove(QWidget *window) = 0;
};

// The window system's own move.
class SystemWindowMover final : public WindowMover
{
public:
    bool startSystemMove(QWidget *window) override;
};

// Moves a window without a frame when its surface is dragged with the left button: through the window system
// where it can, else by following the mouse. The window forwards its own mouse events.
class BorderlessDrag final
{
public:
    // mover may be null: then the window system's own move is tried.
    BorderlessDrag(QWidget *window, WindowMover *mover);

    // True when the press started a move.
    bool press(const QMouseEvent &event);
    // True when the move moved the window.
    bool move(const QMouseEvent &event);
    void release();

private:
    QWidget *m_window;
    WindowMover *m_mover;
    std::optional<QPoint> m_offset;
};

} // namespace qel
