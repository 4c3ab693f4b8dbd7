#include "controls/qelButton/ButtonDrawing.h"

#include "platform/core/VbRound.h"
#include "platform/draw/ColorMath.h"
#include "platform/draw/PixelCanvas.h"

#include <array>

namespace qel::ButtonDrawing {

namespace {

// The three channels in single precision, blue read as (c AND 0xFF0000) / 65536.
std::array<float, 3> channels(OleColor colour)
{
    // Green and blue are shifted down by integer division before the float conversion, so each
    // channel lands in 0..255.
    return {float(colour & 0xFF), float((colour & 0xFF00) / 256), float((colour & 0xFF0000) / 65536)};
}

// The colour of step i of n from start to end, each channel <step * i + start>.
OleColor shade(const std::array<float, 3> &start, const std::array<float, 3> &step, int i)
{
    const auto channel = [&](int k) {
        const float value = step[k] * float(i) + start[k];
        // nearbyint follows the current rounding mode, and under the default one halves go to
        // even: with start 100 and step 1.5, i = 1 gives 101.5 → 102 and i = 3 gives 104.5 → 104.
        return static_cast<int>(std::nearbyint(value));
    };
    return rgb(channel(0), channel(1), channel(2));
}

std::array<float, 3> steps(const std::array<float, 3> &start, const std::array<float, 3> &end, int n)
{
    std::array<float, 3> step {};
    // n = 0 leaves every step at zero, so the single line gets the start colour instead of
    // dividing by zero.
    if (n > 0) {
        for (int k = 0; k < 3; ++k)
            step[k] = (end[k] - start[k]) / float(n);
    }
    return step;
}

} // namespace

OleColor plus(OleColor colour, int delta)
{
    return ColorMath::OffsetColor(colour, delta);
}

void pixels(PixelCanvas &canvas, std::initializer_list<QPoint> points, OleColor colour)
{
    for (const QPoint &point : points)
        canvas.SetPixel(point.x(), point.y(), colour);
}

void PlotLine(PixelCanvas &canvas, int x1, int y1, int x2, int y2, OleColor colour)
{
    canvas.PlotLine(x1, y1, x2, y2, colour);
}

void FillRectangle(PixelCanvas &canvas, const QRect &rect, OleColor colour)
{
    canvas.FillRect(rect, colour);
}

void FillBox(PixelCanvas &canvas, int x, int y, int w, int h, OleColor colour)
{
    canvas.FillRect(x, y, x + w, y + h, colour);
}

void DrawBox(PixelCanvas &canvas, int x, int y, int w, int h, OleColor colour)
{
    canvas.MoveTo(x, y);
    canvas.LineTo(x + w, y, colour);
    canvas.LineTo(x + w, y + h, colour);
    canvas.LineTo(x, y + h, colour);
    canvas.LineTo(x, y, colour);
}

void DrawEdgeBox(PixelCanvas &canvas, float x, float y, float w, float h, unsigned edge, unsigned flags)
{
    const int left = vbRound(x);
    const int top = vbRound(y);
    // The right and bottom edges round the summed coordinate, not the width: x = 0.6, w = 0.6
    // gives left 1 and right 1, a zero-width rectangle.
    const int right = vbRound(double(x) + double(w));
    const int bottom = vbRound(double(y) + double(h));
    canvas.DrawEdge(QRect(left, top, right - left, bottom - top), edge, flags);
}

void GradientV(PixelCanvas &canvas, OleColor start, OleColor end, int x1, int y0, int x2, int n)
{
    if (n < 0)
        return;
    const auto from = channels(start);
    const auto step = steps(from, channels(end), n);
    for (int i = 0; i <= n; ++i)
        canvas.PlotLine(x1, y0 + i, x2, y0 + i, shade(from, step, i));
}

void GradientH(PixelCanvas &canvas, OleColor start, OleColor end, int x1, int y1, int x2, int y2)
{
    const int n = x2 - x1;
    if (n < 0)
        return;
    const auto from = channels(start);
    const auto step = steps(from, channels(end), n);
    for (int i = 0; i <= n; ++i)
        canvas.PlotLine(x1 + i, y1, x1 + i, y2, shade(from, step, i));
}

void DrawEtchedFrame(PixelCanvas &canvas, int x, int y, int w, int h, OleColor outer, OleColor inner, OleColor corner)
{
    DrawBox(canvas, x, y, w - 1, h - 1, outer);
    DrawBox(canvas, x + 1, y + 1, w - 1, h - 1, inner);
    canvas.SetPixel(x, y + h, corner);
    canvas.SetPixel(x + w, y, corner);
    // Both boxes pass through these two pixels, and the inner one, drawn later, held them; they
    // get the average of the two colours instead.
    const OleColor blended = ColorMath::AverageColor(inner, outer);
    canvas.SetPixel(x + 1, y + h - 1, blended);
    canvas.SetPixel(x + w - 1, y + 1, blended);
}

} // namespace qel::ButtonDrawing
