// The button's input: mouse presses and releases, hover tracking with the OverTimer, keys, the access key and
// the focus. Every handler raises its event first and acts on the values the container's handler left.
#include "controls/vbButton/vbButton.h"
#include "controls/vbButton/vbButtonPainter.h"
#include "platform/core/VirtualKeys.h"
#include "platform/ui/ControlSite.h"
#include "platform/ui/MessageBoxService.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QShortcutEvent>
#include <QTimer>

using namespace qel;

namespace {

constexpr std::int16_t LeftButton = VirtualKeys::ButtonLeft;
constexpr std::int16_t RightButton = VirtualKeys::ButtonRight;
// the last key is kept in a byte
constexpr int LargestKeyCode = 255;

} // namespace

bool vbButton::event(QEvent *event)
{
    if (event->type() == QEvent::Shortcut && m_shortcutId != 0
        && static_cast<QShortcutEvent *>(event)->shortcutId() == m_shortcutId) {
        AccessKeyPress();
        return true;
    }
    return QWidget::event(event);
}

// ---- mouse ----

void vbButton::mouseDownAction(MouseArgs args)
{
    emit MouseDown(args.button, args.shift, args.x, args.y);
    m_lastButton = args.button;
    if (args.button != RightButton)
        DrawButton(vbButtonState::Down, false);
}

void vbButton::mouseUpAction(MouseArgs args)
{
    emit MouseUp(args.button, args.shift, args.x, args.y);
    if (args.button != RightButton)
        DrawButton(vbButtonState::Up, false);
}

void vbButton::clickAction()
{
    if (m_lastButton != LeftButton || !m_Enabled)
        return;
    if (m_CheckBoxBehaviour) {
        m_Value = !m_Value;
        notifyAccessibleCheckChanged(this);
    }
    DrawButton(vbButtonState::Up, true);
    update();
    emit Click();
}

void vbButton::secondPressAction(const QMouseEvent &event)
{
    if (event.button() != Qt::LeftButton) {
        mouseDownAction(mouseArgsOf(event));
        return;
    }
    // pressed again, as a press at the origin; the mouse stays with the control until the release
    if (m_lastButton == LeftButton)
        mouseDownAction({LeftButton, 0, 0, 0});
}

void vbButton::mouseMoveEvent(QMouseEvent *event)
{
    MouseArgs args = mouseArgsOf(*event);
    emit MouseMove(args.button, args.shift, args.x, args.y);
    if (args.button >= RightButton)
        return;
    if (!IsMouseOver()) {
        // dragged off while held: the button pops up
        DrawButton(vbButtonState::Up, false);
        return;
    }
    if (args.button == 0 && !m_hot) {
        OverTimer->start();
        m_hot = true;
        DrawButton(vbButtonState::Up, true);
        emit MouseOver();
    } else if (args.button == LeftButton) {
        // back over the control with the left button held: pressed again, hot for this pass only
        m_hot = true;
        DrawButton(vbButtonState::Down, false);
        m_hot = false;
    }
}

bool vbButton::IsMouseOver() const
{
    return m_site.WindowAt(m_site.CursorPos()) == this;
}

void vbButton::OverTimer_Timer()
{
    if (IsMouseOver())
        return;
    OverTimer->stop();
    m_hot = false;
    DrawButton(vbButtonState::Up, true);
    emit MouseOut();
}

// ---- keys ----

void vbButton::keyPressEvent(QKeyEvent *event)
{
    std::int16_t keyCode = std::int16_t(VirtualKeys::FromQtKey(event->key()));
    std::int16_t shift = VirtualKeys::ShiftMask(event->modifiers());
    emit KeyDown(keyCode, shift);
    bool used = false;
    if (keyCode < 0 || keyCode > LargestKeyCode) {
        // a key code the handler set beyond one byte cannot be kept: the key goes no further
        m_site.messageBox().MsgBox(
            QStringLiteral("Click on the result column first"), MsgButtons::OkOnly, MsgIcon::Critical);
        used = true;
    } else {
        m_lastKey = keyCode;
        switch (keyCode) {
        case VirtualKeys::VK_SPACE:
            DrawButton(vbButtonState::Down, false);
            used = true;
            break;
        case VirtualKeys::VK_LEFT:
        case VirtualKeys::VK_UP:
            focusNextPrevChild(false);
            used = true;
            break;
        case VirtualKeys::VK_RIGHT:
        case VirtualKeys::VK_DOWN:
            focusNextPrevChild(true);
            used = true;
            break;
        default:
            break;
        }
    }
    std::int16_t keyAscii = VirtualKeys::KeyAscii(*event);
    if (keyAscii != 0) {
        emit KeyPress(keyAscii);
        used = true;
    }
    // keys the button has no use for go on to its window (a dialog's Enter and Escape)
    if (!used)
        event->ignore();
}

void vbButton::keyReleaseEvent(QKeyEvent *event)
{
    // X11 sends a release before every repeated press; only the real release counts
    if (event->isAutoRepeat())
        return;
    std::int16_t keyCode = std::int16_t(VirtualKeys::FromQtKey(event->key()));
    std::int16_t shift = VirtualKeys::ShiftMask(event->modifiers());
    emit KeyUp(keyCode, shift);
    if (m_lastKey != VirtualKeys::VK_SPACE || keyCode != VirtualKeys::VK_SPACE) {
        event->ignore();
        return;
    }
    if (m_CheckBoxBehaviour) {
        m_Value = !m_Value;
        notifyAccessibleCheckChanged(this);
    }
    DrawButton(vbButtonState::Up, false);
    update();
    emit Click();
}

// ---- access key and focus ----

void vbButton::setAccessKey()
{
    if (m_shortcutId != 0)
        releaseShortcut(m_shortcutId);
    m_shortcutId = 0;
    m_accessKey = accessKeyOf(m_Caption);
    if (!m_accessKey.isEmpty())
        m_shortcutId = grabShortcut(QKeySequence::mnemonic(QLatin1Char('&') + m_accessKey));
}

void vbButton::AccessKeyPress()
{
    m_lastButton = LeftButton;
    clickAction();
}

void vbButton::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    m_focus = true;
    // a focused button with a focus frame looks hot
    if (m_ShowFocusRect)
        m_hot = true;
    redraw();
}

void vbButton::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    m_focus = false;
    if (m_ShowFocusRect)
        m_hot = false;
    redraw();
}
