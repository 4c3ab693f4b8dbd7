#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

class QWidget;

namespace qel::test {

// Shows a top-level window as the program does and waits until the window system has it on screen.
[[nodiscard]] bool showOnScreen(QWidget *window);

// What the screen shows of a top-level window: the window system's own pixels, not a fresh rendering.
QImage shownImage(QWidget *window);

// A rectangle in a widget's coordinates, as a rectangle of its top-level window's image.
QRect rectInWindow(const QWidget *widget, const QRect &rect);

// Pixels in the rectangle that stand out from the background colour (text, lines, pictures).
int inkIn(const QImage &image, const QRect &rect, QColor background);

// Pixels in the rectangle close to the given colour.
int pixelsNear(const QImage &image, const QRect &rect, QColor colour, int tolerance);

// Processes events until the widget's rectangle shows at least minimum ink on screen (painting is asynchronous
// on a real display); returns the ink found last.
int waitForInk(QWidget *widget, const QRect &rect, QColor background, int minimum);

// The same, until the rectangle shows at most maximum ink (a look that goes away, such as a pressed button's).
int waitForLessInk(QWidget *widget, const QRect &rect, QColor background, int maximum);
// The same wait for at least minimum pixels close to a colour; returns the count found last.
int waitForPixelsNear(QWidget *widget, const QRect &rect, QColor colour, int tolerance, int minimum);

} // namespace qel::test
