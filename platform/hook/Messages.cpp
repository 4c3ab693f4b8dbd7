/*
 * Turns a Qt event on a widget into the window message it stands for, and fills in that message's
 * wParam and lParam. Both parameters are zeroed first, so messages with no parameters, and events
 * with no message, leave them at 0. Mouse events share `mouseKeys` for the held-button and
 * modifier flags, and `buttonMessage` picks the left, right or middle variant of a message. The
 * result is empty for events that have no mapping, and for presses, releases and double-clicks of
 * any other button.
 */
#include "platform/hook/Messages.h"

#include "platform/core/VirtualKeys.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QWheelEvent>
#include <QWidget>

namespace qel {

namespace {

std::intptr_t mouseKeys(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    // Alt has no flag here, and buttons beyond the three listed are dropped.
    std::intptr_t keys = 0;
    if (buttons & Qt::LeftButton)
        keys |= MK::LBUTTON;
    if (buttons & Qt::RightButton)
        keys |= MK::RBUTTON;
    if (buttons & Qt::MiddleButton)
        keys |= MK::MBUTTON;
    if (modifiers & Qt::ShiftModifier)
        keys |= MK::SHIFT;
    if (modifiers & Qt::ControlModifier)
        keys |= MK::CONTROL;
    return keys;
}

std::optional<std::uint32_t> buttonMessage(
    Qt::MouseButton button, std::uint32_t left, std::uint32_t right, std::uint32_t middle)
{
    switch (button) {
    case Qt::LeftButton:
        return left;
    case Qt::RightButton:
        return right;
    case Qt::MiddleButton:
        return middle;
    default:
        // Empty for any other button: a press of an extra button produces no message at all.
        return std::nullopt;
    }
}

} // namespace

std::optional<std::uint32_t> MessageFromEvent(
    const QWidget *widget, const QEvent *event, std::intptr_t &wParam, std::intptr_t &lParam)
{
    wParam = 0;
    lParam = 0;
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        const auto *mouse = static_cast<const QMouseEvent *>(event);
        // Mouse messages carry the position in the widget's own coordinates, truncated from the
        // event's floating-point value.
        const QPoint at = mouse->position().toPoint();
        wParam = mouseKeys(mouse->buttons(), mouse->modifiers());
        lParam = MakeLParam(at.x(), at.y());
        if (event->type() == QEvent::MouseMove)
            return WM::MOUSEMOVE;
        if (event->type() == QEvent::MouseButtonPress)
            return buttonMessage(mouse->button(), WM::LBUTTONDOWN, WM::RBUTTONDOWN, WM::MBUTTONDOWN);
        if (event->type() == QEvent::MouseButtonRelease)
            return buttonMessage(mouse->button(), WM::LBUTTONUP, WM::RBUTTONUP, WM::MBUTTONUP);
        // Only double-clicks reach this line, because the other three mouse types have already
        // returned.
        return buttonMessage(mouse->button(), WM::LBUTTONDBLCLK, WM::RBUTTONDBLCLK, WM::MBUTTONDBLCLK);
    }
    case QEvent::Wheel: {
        const auto *wheel = static_cast<const QWheelEvent *>(event);
        // Unlike the other mouse messages, the wheel carries its position in screen coordinates.
        const QPoint at = wheel->globalPosition().toPoint();
        // The key flags and the vertical wheel delta are packed into wParam with `MakeLParam`; a
        // horizontal-only scroll gives a delta of 0.
        wParam = MakeLParam(int(mouseKeys(wheel->buttons(), wheel->modifiers())), wheel->angleDelta().y());
        lParam = MakeLParam(at.x(), at.y());
        return WM::MOUSEWHEEL;
    }
    case QEvent::Leave:
        return WM::MOUSELEAVE;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto *key = static_cast<const QKeyEvent *>(event);
        wParam = VirtualKeys::FromQtKey(key->key());
        // Repeat count 1 in the low bits; on auto-repeat, bit 30 is also set to mark the key as
        // already down.
        lParam = key->isAutoRepeat() ? 1 | (1 << 30) : 1;
        return event->type() == QEvent::KeyPress ? WM::KEYDOWN : WM::KEYUP;
    }
    case QEvent::FocusIn:
        return WM::SETFOCUS;
    case QEvent::FocusOut:
        return WM::KILLFOCUS;
    case QEvent::Resize: {
        const QSize size = static_cast<const QResizeEvent *>(event)->size();
        lParam = MakeLParam(size.width(), size.height());
        return WM::SIZE;
    }
    case QEvent::Move: {
        const QPoint at = static_cast<const QMoveEvent *>(event)->pos();
        lParam = MakeLParam(at.x(), at.y());
        return WM::MOVE;
    }
    case QEvent::Show:
        // Show sets wParam to 1, and Hide returns the same message with the zeroed wParam.
        wParam = 1;
        return WM::SHOWWINDOW;
    case QEvent::Hide:
        return WM::SHOWWINDOW;
    case QEvent::EnabledChange:
        // This reads the widget's state after the change, and gives 0 when no widget is passed.
        wParam = widget && widget->isEnabled() ? 1 : 0;
        return WM::ENABLE;
    case QEvent::Paint:
        return WM::PAINT;
    case QEvent::Close:
        return WM::CLOSE;
    case QEvent::FontChange:
        return WM::SETFONT;
    case QEvent::ContextMenu:
        return WM::CONTEXTMENU;
    case QEvent::ThemeChange:
    case QEvent::StyleChange:
        return WM::THEMECHANGED;
    case QEvent::PaletteChange:
    case QEvent::ApplicationPaletteChange:
        return WM::SYSCOLORCHANGE;
    default:
        return std::nullopt;
    }
}

} // namespace qel
