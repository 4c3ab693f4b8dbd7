#pragma once

#include <QPoint>

namespace qel::test {

// Input made by the X server itself (its test extension), as a mouse makes it: it reaches the program through
// the window system like a user's. False where the display is not an X server that offers it.
[[nodiscard]] bool turnWheelAt(QPoint global, int notchesDown);
// A left click at a point of the screen, which the window manager sees too (it activates the window clicked).
[[nodiscard]] bool clickAt(QPoint global);

} // namespace qel::test
