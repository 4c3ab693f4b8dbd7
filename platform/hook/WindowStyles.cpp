/*
 * Emulates window style longs and some window calls on top of Qt widgets reached through
 * `WindowHandles`. Written styles are kept as dynamic properties on the widget. Until the first
 * write, both styles are derived from the widget's own frame. The child, visible and disabled bits
 * are always recomputed from the widget's state. A write seeds both properties, stores the new
 * value and resizes the widget's frame to match the resulting frame width. The geometry and
 * repaint helpers each do nothing for a handle that names no widget.
 */
#include "platform/hook/WindowStyles.h"

#include <QAbstractSpinBox>
#include <QFrame>
#include <QLineEdit>
#include <QWidget>
#include <algorithm>

namespace qel {

namespace {

// A missing property means that style was never written, and GetWindowLong then derives it from
// the frame.
constexpr auto StyleProperty = "qelWindowStyle";
constexpr auto ExStyleProperty = "qelWindowExStyle";
// the bits that tell the widget's state rather than a setting
constexpr std::int32_t LiveBits = WS::CHILD | WS::VISIBLE | WS::DISABLED;

// The width of the widget's own frame, for widgets that have one of the frames the styles stand for.
std::optional<int> ownFrameWidth(const QWidget *widget)
{
    if (const auto *frame = qobject_cast<const QFrame *>(widget))
        return frame->frameShape() == QFrame::NoFrame ? 0 : frame->frameWidth();
    if (const auto *edit = qobject_cast<const QLineEdit *>(widget))
        return edit->hasFrame() ? GetSystemMetrics(SM_CYEDGE) : 0;
    if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(widget))
        return spin->hasFrame() ? GetSystemMetrics(SM_CYEDGE) : 0;
    return std::nullopt;
}

void applyFrameWidth(QWidget *widget, int width)
{
    if (auto *frame = qobject_cast<QFrame *>(widget)) {
        // Widths 0, 1 and 2 map to none, a plain box and a sunken WinPanel. Anything wider becomes
        // a sunken Panel of that line width, so 3 (border plus edge) gives Panel with lineWidth 3.
        switch (width) {
        case 0:
            frame->setFrameStyle(QFrame::NoFrame);
            break;
        case 1:
            frame->setFrameStyle(QFrame::Box | QFrame::Plain);
            frame->setLineWidth(1);
            frame->setMidLineWidth(0);
            break;
        case 2:
            frame->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
            break;
        default:
            frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            frame->setLineWidth(width);
            break;
        }
    } else if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        // Edits and spin boxes can only turn their frame on or off, so any positive width shows
        // it.
        edit->setFrame(width > 0);
    } else if (auto *spin = qobject_cast<QAbstractSpinBox *>(widget)) {
        spin->setFrame(width > 0);
    }
}

// The style and extended style a widget's frame stands for, before any style was written.
std::pair<std::int32_t, std::int32_t> frameStyles(const QWidget *widget)
{
    const int width = ownFrameWidth(widget).value_or(0);
    const int border = GetSystemMetrics(SM_CYBORDER);
    const int edge = GetSystemMetrics(SM_CYEDGE);
    // With border 1 and edge 2, a width of 1 gives BORDER, 2 gives CLIENTEDGE, and 3 or more gives
    // both; no frame or width 0 gives neither.
    if (width <= 0)
        return {0, 0};
    if (width < edge)
        return {WS::BORDER, 0};
    if (width < edge + border)
        return {0, WS_EX::CLIENTEDGE};
    return {WS::BORDER, WS_EX::CLIENTEDGE};
}

std::int32_t liveBits(const QWidget *widget)
{
    std::int32_t bits = 0;
    if (!widget->isWindow())
        bits |= WS::CHILD;
    // `isHidden` is the widget's own flag, so a child not hidden itself counts as visible even
    // while its window is not shown.
    if (!widget->isHidden())
        bits |= WS::VISIBLE;
    // WA_ForceDisabled is set only when this widget itself was disabled, not when it is disabled
    // only through an ancestor.
    if (widget->testAttribute(Qt::WA_ForceDisabled))
        bits |= WS::DISABLED;
    return bits;
}

std::int32_t storedStyle(const QWidget *widget, const char *property, std::int32_t derived)
{
    const QVariant value = widget->property(property);
    return value.isValid() ? value.toInt() : derived;
}

} // namespace

int GetSystemMetrics(int index)
{
    // These are fixed values with no DPI or system query.
    switch (index) {
    case SM_CYBORDER:
        return 1;
    case SM_CYEDGE:
        return 2;
    default:
        return 0;
    }
}

int FrameWidth(std::int32_t style, std::int32_t exStyle)
{
    // For example, BORDER with CLIENTEDGE gives 1 + 2 = 3, and either bit alone gives 1 or 2.
    return ((style & WS::BORDER) ? GetSystemMetrics(SM_CYBORDER) : 0)
        + ((exStyle & WS_EX::CLIENTEDGE) ? GetSystemMetrics(SM_CYEDGE) : 0);
}

std::int32_t GetWindowLong(WindowHandle hwnd, int index)
{
    const QWidget *widget = WindowHandles::From(hwnd);
    if (!widget)
        return 0;
    // The derived pair is computed on every call but only used when no style was stored.
    const auto [style, exStyle] = frameStyles(widget);
    if (index == GWL_STYLE)
        return (storedStyle(widget, StyleProperty, style) & ~LiveBits) | liveBits(widget);
    if (index == GWL_EXSTYLE)
        return storedStyle(widget, ExStyleProperty, exStyle);
    return 0;
}

std::int32_t SetWindowLong(WindowHandle hwnd, int index, std::int32_t value)
{
    QWidget *widget = WindowHandles::From(hwnd);
    // Any other index is refused with 0, and nothing is stored.
    if (!widget || (index != GWL_STYLE && index != GWL_EXSTYLE))
        return 0;
    // Read before anything is stored, so a never-written widget reports its derived value as the
    // previous one.
    const std::int32_t previous = GetWindowLong(hwnd, index);
    // from the first write on, both styles are the widget's stored ones
    const auto [style, exStyle] = frameStyles(widget);
    // Both properties are seeded, so the style not being written is not later re-derived from a
    // frame that this write may change.
    if (!widget->property(StyleProperty).isValid())
        widget->setProperty(StyleProperty, style);
    if (!widget->property(ExStyleProperty).isValid())
        widget->setProperty(ExStyleProperty, exStyle);
    if (index == GWL_STYLE)
        widget->setProperty(StyleProperty, value & ~LiveBits);
    else
        widget->setProperty(ExStyleProperty, value);
    // a frame keeps its own look while its width stays
    const int width = FrameWidth(GetWindowLong(hwnd, GWL_STYLE), GetWindowLong(hwnd, GWL_EXSTYLE));
    // The frame is only redrawn when the width changes, so an unchanged width keeps the frame's
    // own shape. Widgets without one of these frames are never touched.
    if (const std::optional<int> own = ownFrameWidth(widget); own && *own != width)
        applyFrameWidth(widget, width);
    return previous;
}

std::optional<QRect> GetWindowRect(WindowHandle hwnd)
{
    const QWidget *widget = WindowHandles::From(hwnd);
    if (!widget)
        return std::nullopt;
    // The top-left is mapped to the screen, and the size is the widget's own, which for a
    // top-level window excludes the window system's frame.
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

QPoint ScreenToClient(WindowHandle hwnd, QPoint point)
{
    const QWidget *widget = WindowHandles::From(hwnd);
    return widget ? widget->mapFromGlobal(point) : point;
}

bool SetWindowPos(WindowHandle hwnd, int x, int y, int cx, int cy, unsigned flags)
{
    QWidget *widget = WindowHandles::From(hwnd);
    if (!widget)
        return false;
    if (!(flags & SWP::NOSIZE))
        widget->resize(std::max(cx, 0), std::max(cy, 0));
    if (!(flags & SWP::NOMOVE))
        widget->move(x, y);
    // FRAMECHANGED only schedules a repaint; the z-order and activation flags are ignored.
    if (flags & SWP::FRAMECHANGED)
        widget->update();
    return true;
}

bool InvalidateWindow(WindowHandle hwnd)
{
    QWidget *widget = WindowHandles::From(hwnd);
    if (!widget)
        return false;
    widget->update();
    return true;
}

} // namespace qel
