/*
 * Converts Qt input values into the codes the program expects. Key codes become virtual-key codes,
 * modifiers become a shift mask, mouse buttons become a button mask, and a key event's text
 * becomes a single-byte character code. Each function is independent and returns 0 for anything it
 * has no code for.
 */
#include "platform/hook/VirtualKeys.h"

#include <QKeyEvent>

namespace qel::VirtualKeys {

int FromQtKey(int qtKey)
{
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return qtKey; // 'A'..'Z' share their codes
    // Qt's codes for the digits, like its codes for the letters, equal their ASCII values, which
    // are also their virtual-key codes.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return qtKey;
    // Both F-key ranges are contiguous, so an offset maps them: Key_F5 gives VK_F1 + 4.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return VK_F1 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Tab:
    // Backtab, which Qt reports for Shift+Tab, counts as the Tab key.
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Shift:
        return VK_SHIFT;
    case Qt::Key_Control:
        return VK_CONTROL;
    case Qt::Key_Alt:
        return VK_MENU;
    case Qt::Key_Pause:
        return VK_PAUSE;
    case Qt::Key_CapsLock:
        return VK_CAPITAL;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Delete:
        return VK_DELETE;
    default:
        // Keys with no entry, such as the keypad operators, give 0.
        return 0;
    }
}

// Each held modifier adds its own bit, so Shift+Ctrl gives ShiftMaskShift | ShiftMaskCtrl; any
// other modifier adds nothing.
std::int16_t ShiftMask(Qt::KeyboardModifiers modifiers)
{
    std::int16_t mask = 0;
    if (modifiers & Qt::ShiftModifier)
        mask |= ShiftMaskShift;
    if (modifiers & Qt::ControlModifier)
        mask |= ShiftMaskCtrl;
    if (modifiers & Qt::AltModifier)
        mask |= ShiftMaskAlt;
    return mask;
}

std::int16_t Button(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return ButtonLeft;
    case Qt::RightButton:
        return ButtonRight;
    case Qt::MiddleButton:
        return ButtonMiddle;
    default:
        return 0;
    }
}

std::int16_t Buttons(Qt::MouseButtons buttons)
{
    std::int16_t mask = 0;
    // Only the three listed buttons are checked, so extra buttons never reach the mask.
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        if (buttons & button)
            mask |= Button(button);
    }
    return mask;
}

std::int16_t KeyAscii(const QKeyEvent &event)
{
    const QString text = event.text();
    // Text must be exactly one UTF-16 unit no higher than 0xFF. "é" (U+00E9) gives 233, while "€",
    // empty text or multi-character input gives 0.
    if (text.size() != 1 || text.at(0).unicode() > 0xFF)
        return 0;
    return static_cast<std::int16_t>(text.at(0).unicode());
}

} // namespace qel::VirtualKeys
