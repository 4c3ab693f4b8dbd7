#pragma once

#include <cstdint>

namespace qel {

// Windows message numbers, as hooks, link notifications and the tray callback carry them.
namespace WM {
constexpr std::uint32_t DESTROY = 0x0002;
constexpr std::uint32_t MOVE = 0x0003;
constexpr std::uint32_t SIZE = 0x0005;
constexpr std::uint32_t SETFOCUS = 0x0007;
constexpr std::uint32_t KILLFOCUS = 0x0008;
constexpr std::uint32_t ENABLE = 0x000A;
constexpr std::uint32_t PAINT = 0x000F;
constexpr std::uint32_t CLOSE = 0x0010;
constexpr std::uint32_t SYSCOLORCHANGE = 0x0015;
constexpr std::uint32_t SHOWWINDOW = 0x0018;
constexpr std::uint32_t SETFONT = 0x0030;
constexpr std::uint32_t DRAWITEM = 0x002B;
constexpr std::uint32_t CONTEXTMENU = 0x007B;
constexpr std::uint32_t NCPAINT = 0x0085;
constexpr std::uint32_t KEYDOWN = 0x0100;
constexpr std::uint32_t KEYUP = 0x0101;
constexpr std::uint32_t CHAR = 0x0102;
constexpr std::uint32_t TIMER = 0x0113;
constexpr std::uint32_t CTLCOLOREDIT = 0x0133;
constexpr std::uint32_t CTLCOLORLISTBOX = 0x0134;
constexpr std::uint32_t MOUSEMOVE = 0x0200;
constexpr std::uint32_t LBUTTONDOWN = 0x0201;
constexpr std::uint32_t LBUTTONUP = 0x0202;
constexpr std::uint32_t LBUTTONDBLCLK = 0x0203;
constexpr std::uint32_t RBUTTONDOWN = 0x0204;
constexpr std::uint32_t RBUTTONUP = 0x0205;
constexpr std::uint32_t RBUTTONDBLCLK = 0x0206;
constexpr std::uint32_t MBUTTONDOWN = 0x0207;
constexpr std::uint32_t MBUTTONUP = 0x0208;
constexpr std::uint32_t MBUTTONDBLCLK = 0x0209;
constexpr std::uint32_t MOUSEWHEEL = 0x020A;
constexpr std::uint32_t MOUSELEAVE = 0x02A3;
constexpr std::uint32_t THEMECHANGED = 0x031A;
constexpr std::uint32_t USER = 0x0400;
} // namespace WM

// Mouse-key bits of a mouse message's wParam.
namespace MK {
constexpr std::intptr_t LBUTTON = 0x0001;
constexpr std::intptr_t RBUTTON = 0x0002;
constexpr std::intptr_t SHIFT = 0x0004;
constexpr std::intptr_t CONTROL = 0x0008;
constexpr std::intptr_t MBUTTON = 0x0010;
} // namespace MK

// A brush, as the colour messages answer one, is its solid colour (0x00BBGGRR): nothing here owns drawing objects.
using Brush = std::intptr_t;

// Two 16-bit halves in one parameter, the low one first (a point's x and y, a size's width and height).
constexpr std::intptr_t MakeLParam(int low, int high)
{
    return static_cast<std::intptr_t>(static_cast<std::uint32_t>((low & 0xFFFF) | ((high & 0xFFFF) << 16)));
}
constexpr int LowWord(std::intptr_t value)
{
    return static_cast<std::int16_t>(value & 0xFFFF);
}
constexpr int HighWord(std::intptr_t value)
{
    return static_cast<std::int16_t>((value >> 16) & 0xFFFF);
}

} // namespace qel
