// The button's input: mouse, keys and focus move m_State and raise the events; hover tracking comes from
// the control's own window hook, which also creates the tooltip window on every entry.
#include "controls/qelButton/qelButton.h"

#include "controls/qelButton/TipWindow.h"
#include "platform/draw/ColorMath.h"
#include "platform/hook/Messages.h"
#include "platform/core/VirtualKeys.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>

using namespace qel;

namespace {

constexpr int LeftButton = VirtualKeys::ButtonLeft;
constexpr int SpaceKeyAscii = 32;
// the keyboard's stand-in for a left press or release: button 1, no shift, at (1, 1)
constexpr MouseArgs KeyboardPress {LeftButton, 0, 1, 1};
constexpr int ToolTipTypeBalloon = 1;

// "when" as HookMessage numbers it
constexpr int HookAfter = 1;
constexpr int HookBefore = 2;
constexpr int HookBoth = 3;

When toWhen(int when)
{
    switch (when) {
    case HookBefore:
        return When::Before;
    case HookBoth:
        return When::Both;
    default:
        return When::After;
    }
}

} // namespace

void qelButton::mouseDownAction(MouseArgs args)
{
    if (args.button == LeftButton) {
        m_State = StatePressed;
        Refresh();
    }
    emit MouseDown(args.button, args.shift, args.x, args.y);
}

void qelButton::mouseUpAction(MouseArgs args)
{
    if (args.button == LeftButton) {
        // a toggle that is off stays down until the click turns it on
        m_State = (m_ButtonType != ButtonTypeToggle || m_Value) ? StateHot : StatePressed;
        Refresh();
    }
    m_LastButton = args.button;
    emit MouseUp(args.button, args.shift, args.x, args.y);
}

void qelButton::clickAction()
{
    if (m_LastButton != LeftButton)
        return;
    if (m_ButtonType == ButtonTypeToggle) {
        m_Value = !m_Value;
        m_State = StateHot;
        Refresh();
        notifyAccessibleCheckChanged(this);
    }
    emit Click();
}

void qelButton::secondPressAction(const QMouseEvent &)
{
    // pressed again, but its release raises no Click
    if (m_LastButton == LeftButton)
        mouseDownAction(KeyboardPress);
}

void qelButton::keyPressEvent(QKeyEvent *event)
{
    // Enter presses the focused button as a keyboard user expects of a push button: one Click a press
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (!event->isAutoRepeat()) {
            if (m_LastButton == LeftButton)
                clickAction();
            else
                emit Click();
        }
        return;
    }
    bool used = false;
    if (VirtualKeys::FromQtKey(event->key()) == VirtualKeys::VK_SPACE) {
        m_keyHeld = true;
        mouseDownAction(KeyboardPress);
        used = true;
    }
    if (VirtualKeys::KeyAscii(*event) == SpaceKeyAscii) {
        // every press, repeats included, raises one Click
        if (m_LastButton == LeftButton)
            clickAction();
        else
            emit Click();
        used = true;
    }
    if (!used)
        QWidget::keyPressEvent(event);
}

void qelButton::keyReleaseEvent(QKeyEvent *event)
{
    // X11 sends a release before every repeated press; only the real release lifts the button
    if (event->isAutoRepeat())
        return;
    if (VirtualKeys::FromQtKey(event->key()) == VirtualKeys::VK_SPACE) {
        m_keyHeld = false;
        keyboardUpAction();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return;
    QWidget::keyReleaseEvent(event);
}

void qelButton::keyboardUpAction()
{
    mouseUpAction(KeyboardPress);
    // the hot look belongs to the pointer: with the pointer elsewhere the button comes up normal, which shows the
    // focus
    if (!m_InControl && m_State == StateHot) {
        m_State = StateNormal;
        Refresh();
    }
}

void qelButton::takeAccessKey()
{
    if (m_accessKey != 0)
        releaseShortcut(m_accessKey);
    const QKeySequence key = QKeySequence::mnemonic(m_Caption);
    m_accessKey = key.isEmpty() ? 0 : grabShortcut(key);
}

bool qelButton::event(QEvent *event)
{
    if (event->type() == QEvent::Shortcut) {
        const auto *shortcut = static_cast<QShortcutEvent *>(event);
        if (m_accessKey != 0 && shortcut->shortcutId() == m_accessKey) {
            accessKeyPress(shortcut->isAmbiguous());
            return true;
        }
    }
    return ClickableButton::event(event);
}

void qelButton::accessKeyPress(bool ambiguous)
{
    // a hidden or disabled button takes no shortcut, so only a shown, enabled one comes here
    setFocus(Qt::ShortcutFocusReason);
    // two buttons of one access key: each press moves the focus on, and Space or Enter presses
    if (ambiguous)
        return;
    accessiblePress();
    // the hot look belongs to the pointer
    if (!m_InControl && m_State == StateHot) {
        m_State = StateNormal;
        Refresh();
    }
}

void qelButton::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    m_HasFocus = true;
    Refresh();
}

void qelButton::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    m_HasFocus = false;
    // Space held down while the focus leaves (a menu its click opened takes the keyboard): its release goes
    // elsewhere, so the button comes up now
    if (m_keyHeld) {
        m_keyHeld = false;
        keyboardUpAction();
    }
    Refresh();
}

void qelButton::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // the control shows its own tooltip, so the container's text moves over to it; an empty container
    // text leaves the control's own text as it is
    if (!toolTip().isEmpty())
        m_ToolTip = toolTip();
    setToolTip(QString());
    Refresh();
}

void qelButton::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    setToolTip(m_ToolTip);
}

void qelButton::setUpHook()
{
    m_TrackLeave = true;
    m_TrackInUser32 = IsFunctionExported(QStringLiteral("TrackMouseEvent"), QStringLiteral("User32"));
    if (!m_TrackInUser32 && !IsFunctionExported(QStringLiteral("_TrackMouseEvent"), QStringLiteral("Comctl32"))) {
        m_TrackLeave = false;
        return;
    }
    HookWindow(this);
    HookMessage(this, WM::MOUSEMOVE, HookAfter);
    HookMessage(this, WM::MOUSELEAVE, HookAfter);
    HookMessage(this, WM::THEMECHANGED, HookAfter);
    HookMessage(this, WM::SYSCOLORCHANGE, HookAfter);
}

bool qelButton::IsFunctionExported(const QString &function, const QString &library)
{
    // Qt reports every leave of a widget, so both leave-tracking functions are always available
    const bool user32 = function == QLatin1String("TrackMouseEvent")
        && library.compare(QLatin1String("User32"), Qt::CaseInsensitive) == 0;
    const bool comctl32 = function == QLatin1String("_TrackMouseEvent")
        && library.compare(QLatin1String("Comctl32"), Qt::CaseInsensitive) == 0;
    return user32 || comctl32;
}

void qelButton::TrackMouseLeave(WindowHandle)
{
    if (m_TrackLeave)
        m_leaveRequested = true;
}

int qelButton::HookWindow(QWidget *window)
{
    for (int i = 0; i < int(m_hooks.size()); ++i) {
        if (m_hooks[i].window == window && m_hooks[i].hook)
            return i; // hooked already: one hook per window
    }
    HookRecord record;
    record.window = window;
    record.hook = WindowSubclass::Begin(window,
        [this](bool bBefore, bool &bHandled, std::intptr_t &lReturn, WindowHandle &hwnd, std::uint32_t &uMsg,
            std::intptr_t &wParam,
            std::intptr_t &lParam) { WindowHook_Proc(bBefore, bHandled, lReturn, hwnd, uMsg, wParam, lParam); });
    for (int i = 0; i < int(m_hooks.size()); ++i) {
        if (!m_hooks[i].hook) {
            m_hooks[i] = record;
            return i;
        }
    }
    m_hooks.push_back(record);
    return int(m_hooks.size()) - 1;
}

void qelButton::HookMessage(QWidget *window, std::int32_t message, int when)
{
    for (const HookRecord &record : m_hooks) {
        if (record.window == window && record.hook)
            record.hook->AddMsg(message, toWhen(when));
    }
}

void qelButton::UnhookWindow(QWidget *window)
{
    for (HookRecord &record : m_hooks) {
        if (record.window != window || !record.hook)
            continue;
        // a window already destroyed took its hook with it
        if (record.window)
            record.hook->End();
        record = HookRecord {};
    }
}

void qelButton::UnhookAll()
{
    for (int i = int(m_hooks.size()) - 1; i >= 0; --i) {
        if (m_hooks[i].hook) {
            if (m_hooks[i].window)
                m_hooks[i].hook->End();
            m_hooks[i] = HookRecord {};
        }
    }
}

void qelButton::WindowHook_Proc(
    bool, bool &, std::intptr_t &, WindowHandle &lng_hWnd, std::uint32_t &uMsg, std::intptr_t &, std::intptr_t &)
{
    switch (uMsg) {
    case WM::MOUSEMOVE:
        if (m_InControl)
            return;
        m_InControl = true;
        TrackMouseLeave(lng_hWnd);
        m_State = StateHot;
        Refresh();
        emit MouseEnter();
        CreateToolTip();
        break;
    case WM::MOUSELEAVE:
        // the system reports a leave only to a window that asked for it
        if (!m_leaveRequested)
            return;
        m_leaveRequested = false;
        m_InControl = false;
        m_State = StateNormal;
        Refresh();
        emit MouseLeave();
        break;
    case WM::THEMECHANGED:
    case WM::SYSCOLORCHANGE:
        Refresh();
        break;
    default:
        break;
    }
}

void qelButton::CreateToolTip()
{
    if (m_TipWindow) {
        m_TipWindow->hide();
        m_TipWindow->deleteLater();
    }
    m_TipWindow = new TipWindow(this, m_ToolTipType == ToolTipTypeBalloon);
    m_TipWindow->SetText(m_ToolTip);
    if (!m_ToolTipTitle.isEmpty() || m_ToolTipIcon != 0)
        m_TipWindow->SetTitle(m_ToolTipIcon, m_ToolTipTitle);
    // 0 keeps the tooltip's own colour; a colour that cannot be translated is used as -1 (white)
    if (m_ToolTipForeColor != 0)
        m_TipWindow->SetTextColor(static_cast<OleColor>(ColorMath::ToRGB(m_ToolTipForeColor)));
    if (m_ToolTipBackColor != 0)
        m_TipWindow->SetBkColor(static_cast<OleColor>(ColorMath::ToRGB(m_ToolTipBackColor)));
    m_TipWindow->watchOwner();
}

TipWindow *qelButton::tipWindow() const
{
    return m_TipWindow.data();
}
