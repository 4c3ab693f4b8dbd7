#pragma once

#include "platform/hook/WindowSubclass.h"

#include <QPoint>
#include <QRect>
#include <cstdint>
#include <optional>

namespace qel {

// Window style bits as the programs read and write them on widgets.
namespace WS {
constexpr std::int32_t BORDER = 0x00800000;
constexpr std::int32_t CHILD = 0x40000000;
constexpr std::int32_t VISIBLE = 0x10000000;
constexpr std::int32_t DISABLED = 0x08000000;
} // namespace WS
namespace WS_EX {
constexpr std::int32_t CLIENTEDGE = 0x00000200;
} // namespace WS_EX
namespace LBS {
constexpr std::int32_t NOINTEGRALHEIGHT = 0x0100;
} // namespace LBS

constexpr int GWL_STYLE = -16;
constexpr int GWL_EXSTYLE = -20;

namespace SWP {
constexpr unsigned NOSIZE = 0x0001;
constexpr unsigned NOMOVE = 0x0002;
constexpr unsigned NOZORDER = 0x0004;
constexpr unsigned NOACTIVATE = 0x0010;
constexpr unsigned FRAMECHANGED = 0x0020;
constexpr unsigned NOOWNERZORDER = 0x0200;
} // namespace SWP

constexpr int SM_CYBORDER = 6;
constexpr int SM_CYEDGE = 46;

// The border metrics at 96 dpi: a one-pixel border, a two-pixel 3-D edge; 0 for other indices.
int GetSystemMetrics(int index);

// The width of the frame that a style and an extended style give a window: the border plus the client edge.
int FrameWidth(std::int32_t style, std::int32_t exStyle);

// A widget's style bits. The frame bits (WS_BORDER, WS_EX_CLIENTEDGE) are the widget's frame: a frame (QFrame) one
// pixel wide is a border, two a client edge, three both; an edit or spin box with a frame has a client edge. Once
// a style is written the widget keeps the written bits, and its frame follows them where the widget has one of
// those frames. WS_CHILD, WS_VISIBLE and WS_DISABLED always tell the widget's state and are not changed by a
// write (visibility and enabling have their own calls). 0 for a handle that is no window or another index.
std::int32_t GetWindowLong(WindowHandle hwnd, int index);
// Writes a style; the previous value, 0 when the handle is no window.
std::int32_t SetWindowLong(WindowHandle hwnd, int index, std::int32_t value);

// The widget's rectangle in screen coordinates; nothing for a handle that is no window.
std::optional<QRect> GetWindowRect(WindowHandle hwnd);
// A screen point in the widget's coordinates; the point unchanged when the handle is no window.
QPoint ScreenToClient(WindowHandle hwnd, QPoint point);
// Moves (unless SWP::NOMOVE) and resizes (unless SWP::NOSIZE) the widget; SWP::FRAMECHANGED repaints it.
// The stacking order never changes. False when the handle is no window.
bool SetWindowPos(WindowHandle hwnd, int x, int y, int cx, int cy, unsigned flags);
// Schedules a repaint of the whole widget (its background is always erased first).
bool InvalidateWindow(WindowHandle hwnd);

} // namespace qel
