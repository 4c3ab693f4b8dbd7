#pragma once

#include <Qt>
#include <QtGlobal>
#include <cstdint>

class QKeyEvent;

namespace qel::VirtualKeys {

constexpr int VK_BACK = 0x08;
constexpr int VK_TAB = 0x09;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_MENU = 0x12;
constexpr int VK_PAUSE = 0x13;
constexpr int VK_CAPITAL = 0x14;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_SPACE = 0x20;
constexpr int VK_PRIOR = 0x21;
constexpr int VK_NEXT = 0x22;
constexpr int VK_END = 0x23;
constexpr int VK_HOME = 0x24;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
constexpr int VK_INSERT = 0x2D;
constexpr int VK_DELETE = 0x2E;
constexpr int VK_F1 = 0x70;
constexpr int VK_F3 = 0x72;
// Punctuation keys of a US keyboard; letters and digits use their upper-case ASCII codes ('A', '0').
constexpr int VK_OEM_1 = 0xBA; // ; :
constexpr int VK_OEM_PLUS = 0xBB;
constexpr int VK_OEM_COMMA = 0xBC;
constexpr int VK_OEM_MINUS = 0xBD;
constexpr int VK_OEM_PERIOD = 0xBE;
constexpr int VK_OEM_2 = 0xBF; // / ?
constexpr int VK_OEM_3 = 0xC0; // ` ~
constexpr int VK_OEM_4 = 0xDB; // [ {
constexpr int VK_OEM_5 = 0xDC; // \ |
constexpr int VK_OEM_6 = 0xDD; // ] }
constexpr int VK_OEM_7 = 0xDE; // ' "

// Shift argument bits of mouse and key events, and button numbers.
constexpr std::int16_t ShiftMaskShift = 1;
constexpr std::int16_t ShiftMaskCtrl = 2;
constexpr std::int16_t ShiftMaskAlt = 4;
constexpr std::int16_t ButtonLeft = 1;
constexpr std::int16_t ButtonRight = 2;
constexpr std::int16_t ButtonMiddle = 4;

// The virtual-key code of a Qt key; 0 for keys without one.
int FromQtKey(int qtKey);
std::int16_t ShiftMask(Qt::KeyboardModifiers modifiers);
std::int16_t Button(Qt::MouseButton button);
std::int16_t Buttons(Qt::MouseButtons buttons);
// The character code a key press types (Latin-1), 0 when it types none.
std::int16_t KeyAscii(const QKeyEvent &event);

} // namespace qel::VirtualKeys
