#pragma once

#include "platform/core/Colors.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <vector>

class QPainter;

namespace qel {

class PixelCanvas;
// Colour markers of the border colour slots.
namespace BorderColour {
constexpr std::int32_t Derived = -1; // computed from the base colour
constexpr std::int32_t System = -2; // the system colour of the slot's role
constexpr std::int32_t DcBackground = -3; // the background colour of the drawing surface (the window's own)
constexpr std::int32_t LineBefore = -4; // the colour of the line drawn before
} // namespace BorderColour

// Hue, lightness and saturation of an RGB colour (0x00BBGGRR), each 0 to 100.
void RgbToHsl(std::int32_t colour, float &H, float &L, float &S);
// The RGB colour of a hue, lightness and saturation (each clamped to 0..100); channels round halves to even.
std::int32_t HslToRgb(float H, float L, float S);
// A negative value is a system colour by its low byte; any other value is already a colour.
std::int32_t TranslateSysColor(std::int32_t colour);

// The four colour slots of a border, as stored (colours, system colours or markers).
struct BorderColours
{
    std::int32_t Shadow = 0;
    std::int32_t Highlight = 0;
    std::int32_t DarkShadow = 0;
    std::int32_t LightShadow = 0;
};

// One line of a border: a move to the first point, then a line to each further point, each leaving out its end
// point as lines on the screen do.
struct BorderLine
{
    std::vector<QPoint> points;
    qel::OleColor colour = 0;

    bool operator==(const BorderLine &) const = default;
};

// The lines of a border of style 0 (flat), 1 (thin sunken), 2 (sunken) or 3 (raised) around a window of the
// given size, their colours resolved; surfaceBackground stands for the DcBackground marker. Another style has no
// lines.
std::vector<BorderLine> BorderLines(
    int style, QSize size, const BorderColours &colours, qel::OleColor surfaceBackground);
// A one-pixel frame around rect in one colour (nothing when rect is empty).
BorderLine FrameLine(const QRect &rect, qel::OleColor colour);

// The pixels a line covers, as rectangles; border lines run straight across or down.
std::vector<QRect> LinePixels(const BorderLine &line);
void DrawBorderLines(QPainter &painter, const std::vector<BorderLine> &lines);
void DrawBorderLines(qel::PixelCanvas &canvas, const std::vector<BorderLine> &lines);

} // namespace qel
