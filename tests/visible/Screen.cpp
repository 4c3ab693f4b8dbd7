/*
 * Test helpers that put a widget's top-level window on the real display, grab the pixels the
 * window system shows, and count the pixels in a rectangle that differ from a background colour or
 * lie near a given colour. Because shownImage always grabs the whole top-level window, rectangles
 * given in a widget's own coordinates are first moved into that image with rectInWindow. The wait
 * functions poll in rounds: each round processes events, grabs a fresh image and counts, and the
 * loop stops once the caller's condition holds or the shared 5-second wait runs out. They return
 * the last count either way, so callers compare it themselves.
 */
#include "tests/visible/Screen.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <cstdlib>

namespace qel::test {

namespace {

// Painting and exposure arrive from the window system; wait this long at most for them.
constexpr int ScreenWaitMs = 5000;

// Sum of the absolute differences of the red, green and blue channels, ignoring alpha, so the
// result lies between 0 and 765; for example (200,100,50) against (190,110,50) gives 10+10+0 = 20.
int distance(QRgb pixel, QColor colour)
{
    return std::abs(qRed(pixel) - colour.red()) + std::abs(qGreen(pixel) - colour.green())
        + std::abs(qBlue(pixel) - colour.blue());
}

template <typename Counts>
int countPixels(const QImage &image, const QRect &rect, Counts counts)
{
    // Clipping to the image keeps every scan-line read in bounds; a rectangle wholly outside the
    // image, or a null image, leaves the intersection empty, so the loops never run and the count
    // is 0.
    const QRect inside = rect.intersected(image.rect());
    int count = 0;
    // QRect's bottom() and right() are inclusive, hence the <= in both loops.
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        // Rows are read as QRgb values, which matches the 32-bit layout that shownImage converts
        // to.
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += counts(line[x]) ? 1 : 0;
    }
    return count;
}

} // namespace

bool showOnScreen(QWidget *window)
{
    // Raising and activating after showing puts the window in front, so other windows are less
    // likely to cover the area grabbed later.
    window->show();
    window->raise();
    window->activateWindow();
    // False after 5 s without exposure; the header's nodiscard makes callers look at it.
    if (!QTest::qWaitForWindowExposed(window, ScreenWaitMs))
        return false;
    // Lets paint events queued by the exposure run before anyone grabs the screen.
    QCoreApplication::processEvents();
    return true;
}

QImage shownImage(QWidget *window)
{
    // Any widget may be passed, but the grab always covers its whole top-level window.
    QWidget *top = window->window();
    QScreen *screen = top->screen();
    // With no screen the result is a null image, which countPixels counts as 0.
    if (!screen)
        return {};
    return screen->grabWindow(top->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

QRect rectInWindow(const QWidget *widget, const QRect &rect)
{
    // The offset of the widget's origin inside its top-level window shifts the rectangle; a widget
    // at (10,40) in its window turns (0,0,100,20) into (10,40,100,20).
    return rect.translated(widget->mapTo(widget->window(), QPoint(0, 0)));
}

int inkIn(const QImage &image, const QRect &rect, QColor background)
{
    // anti-aliased edges count only where they are clearly darker or lighter than the background
    constexpr int InkDistance = 96;
    // Against a white background, a grey (220,220,220) pixel has distance 105 and counts as ink,
    // while (230,230,230) has 75 and does not.
    return countPixels(image, rect, [&](QRgb pixel) { return distance(pixel, background) > InkDistance; });
}

int pixelsNear(const QImage &image, const QRect &rect, QColor colour, int tolerance)
{
    // The tolerance is inclusive, so a tolerance of 0 counts only exact RGB matches.
    return countPixels(image, rect, [&](QRgb pixel) { return distance(pixel, colour) <= tolerance; });
}

namespace {

// Processes events until the count taken of the widget's rectangle on screen satisfies enough, or the screen wait
// is over; returns the count found last.
template <typename Count, typename Enough>
int waitUntil(QWidget *widget, const QRect &rect, Count count, Enough enough)
{
    // Mapped once, because the rectangle's place in the window image is the same for every grab.
    const QRect inWindow = rectInWindow(widget, rect);
    // Started before the first round, so the whole poll is bounded by one 5-second wait.
    const QDeadlineTimer deadline(ScreenWaitMs);
    int found = 0;
    // A do-while, so at least one grab and count happens even if the deadline is already over.
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        // A fresh grab each round, since painting arrives asynchronously from the window system.
        found = count(shownImage(widget), inWindow);
        if (enough(found))
            break;
        // The 20 ms pause also processes events between grabs.
        QTest::qWait(20);
    } while (!deadline.hasExpired());
    // On timeout this is the last count, which may miss the target.
    return found;
}

} // namespace

int waitForInk(QWidget *widget, const QRect &rect, QColor background, int minimum)
{
    // Stops as soon as the ink count reaches minimum.
    return waitUntil(
        widget, rect, [&](const QImage &image, const QRect &inWindow) { return inkIn(image, inWindow, background); },
        [minimum](int ink) { return ink >= minimum; });
}

int waitForLessInk(QWidget *widget, const QRect &rect, QColor background, int maximum)
{
    // Stops once the ink count falls to maximum or below, for a look that fades away.
    return waitUntil(
        widget, rect, [&](const QImage &image, const QRect &inWindow) { return inkIn(image, inWindow, background); },
        [maximum](int ink) { return ink <= maximum; });
}

int waitForPixelsNear(QWidget *widget, const QRect &rect, QColor colour, int tolerance, int minimum)
{
    // Counts pixels within tolerance of colour and stops at minimum of them.
    return waitUntil(
        widget, rect,
        [&](const QImage &image, const QRect &inWindow) { return pixelsNear(image, inWindow, colour, tolerance); },
        [minimum](int found) { return found >= minimum; });
}

} // namespace qel::test
