#pragma once

#include <QCursor>
#include <QPoint>
#include <optional>

namespace qel {

class Picture;

// Mouse pointer kinds a control's MousePointer takes.
namespace MousePointerKind {
constexpr int Default = 0;
constexpr int Arrow = 1;
constexpr int Custom = 99;
} // namespace MousePointerKind

// The pointing hand: a 32 x 32 black-and-white pointer picture whose hot spot is the fingertip at (5, 0).
Picture handPicture();
QPoint handHotSpot();

// The cursor a pointer kind shows: a standard shape, or for kind 99 the custom icon with its hot spot;
// nothing for kind 0 and for kind 99 without an icon (the widget's own default then).
std::optional<QCursor> cursorForPointer(int kind, const std::optional<Picture> &icon, QPoint hotSpot);

} // namespace qel
