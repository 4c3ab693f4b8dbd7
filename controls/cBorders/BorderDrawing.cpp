/*
 * Turns a border style and four colour slots into straight one-pixel lines and draws them.
 * BorderLines picks paths for the window size, converts the base colour to hue, lightness and
 * saturation, and resolves each line's slot through resolve. resolve may derive a colour with
 * HslToRgb, read a system colour, take the surface background or repeat the previous line.
 * LinePixels turns a line's points into rectangles for the QPainter overload; the PixelCanvas
 * overload replays the points as moves and lines.
 */
#include "controls/cBorders/BorderDrawing.h"

#include "platform/core/VbRound.h"
#include "platform/draw/PixelCanvas.h"

#include <QPainter>
#include <algorithm>
#include <optional>

namespace qel {

namespace {

constexpr float Full = 100.0f;
// lightness of the derived colours
constexpr float HighlightLightness = 100.0f;
constexpr float RaisedDarkLightness = 15.0f;
constexpr float RaisedDarkThreshold = 20.0f;
constexpr float SunkenDarkStep = 15.0f;
constexpr float LightLightness = 85.0f;

// Keeps the low 24 bits, the 0x00BBGGRR channels, so a negative value's upper bits never reach the
// colour.
OleColor colourOf(std::int32_t value)
{
    return static_cast<OleColor>(value) & 0x00FFFFFFu;
}

// Wraps t into 0..1, ramps from p to q over the first sixth, holds q up to one half, ramps back to
// p by two thirds, then stays at p.
double hueChannel(double p, double q, double t)
{
    if (t < 0)
        t += 1;
    if (t > 1)
        t -= 1;
    if (t < 1.0 / 6)
        return p + (q - p) * 6 * t;
    if (t < 1.0 / 2)
        return q;
    if (t < 2.0 / 3)
        return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
}

int channel(double value)
{
    // Halves round to even through vbRound: 0.5 gives 127.5 and then 128. The clamp catches values
    // just outside 0..1.
    return std::clamp(vbRound(value * 255), 0, 255);
}

enum class Role { Shadow, Highlight, DarkShadow, LightShadow };

// Resolves one colour slot for one line of a border of style 1 to 3, whose base colour has the given H, L, S.
OleColor resolve(Role role, std::int32_t value, int style, float H, float L, float S, OleColor lineBefore,
    OleColor surfaceBackground)
{
    // Markers are tested before roles, so DcBackground and LineBefore answer the same for every
    // role. Any other value is a colour or a system colour.
    if (value == BorderColour::DcBackground)
        return surfaceBackground;
    if (value == BorderColour::LineBefore)
        return lineBefore;
    if (value == BorderColour::Derived) {
        switch (role) {
        case Role::Shadow:
            return White;
        case Role::Highlight:
            return colourOf(HslToRgb(H, HighlightLightness, S));
        case Role::DarkShadow:
            // For a raised border this is lightness 15 of the base hue when the base lightness is
            // at least 20, otherwise black. For a sunken border it is 15 below the base lightness,
            // and HslToRgb clamps a negative value, so a base lightness of 10 gives black.
            if (style == 3)
                return L >= RaisedDarkThreshold ? colourOf(HslToRgb(H, RaisedDarkLightness, S)) : 0;
            return colourOf(HslToRgb(H, L - SunkenDarkStep, S));
        case Role::LightShadow:
            return colourOf(HslToRgb(H, LightLightness, S));
        }
    }
    if (value == BorderColour::System) {
        switch (role) {
        case Role::Shadow:
            return SysColors::Get(COLOR_BTNSHADOW);
        case Role::Highlight:
            return SysColors::Get(COLOR_BTNHIGHLIGHT);
        case Role::DarkShadow:
            return SysColors::Get(COLOR_3DDKSHADOW);
        case Role::LightShadow:
            return SysColors::Get(COLOR_3DLIGHT);
        }
    }
    return colourOf(TranslateSysColor(value));
}

// The pixels from one point up to, not including, the next, for a segment straight across or down.
std::optional<QRect> segmentPixels(QPoint from, QPoint to)
{
    if (from.y() == to.y() && from.x() != to.x()) {
        // Stepping one back toward the start leaves out the end point: (0,5) to (3,5) covers x 0
        // to 2, and (3,5) to (0,5) covers x 1 to 3. Zero-length or diagonal segments give nothing.
        const int last = to.x() > from.x() ? to.x() - 1 : to.x() + 1;
        return QRect(QPoint(std::min(from.x(), last), from.y()), QPoint(std::max(from.x(), last), from.y()));
    }
    if (from.x() == to.x() && from.y() != to.y()) {
        const int last = to.y() > from.y() ? to.y() - 1 : to.y() + 1;
        return QRect(QPoint(from.x(), std::min(from.y(), last)), QPoint(from.x(), std::max(from.y(), last)));
    }
    return std::nullopt;
}

} // namespace

void RgbToHsl(std::int32_t colour, float &H, float &L, float &S)
{
    const double r = (colour & 0xFF) / 255.0;
    const double g = ((colour >> 8) & 0xFF) / 255.0;
    const double b = ((colour >> 16) & 0xFF) / 255.0;
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    const double lightness = (max + min) / 2;
    double saturation = 0;
    double degrees = 0;
    // A grey (max equal to min) keeps hue and saturation at 0. Example: pure red 0x0000FF gives H
    // 0, L 50, S 100, with the hue's degrees rescaled to 0..100.
    if (max != min) {
        const double d = max - min;
        saturation = lightness <= 0.5 ? d / (max + min) : d / (2 - max - min);
        if (r == max)
            degrees = 60 * ((g - b) / d);
        else if (g == max)
            degrees = 60 * (2 + (b - r) / d);
        else
            degrees = 60 * (4 + (r - g) / d);
        if (degrees < 0)
            degrees += 360;
    }
    H = static_cast<float>(degrees / 360 * 100);
    L = static_cast<float>(lightness * 100);
    S = static_cast<float>(saturation * 100);
}

std::int32_t HslToRgb(float H, float L, float S)
{
    const double hue = std::clamp(H, 0.0f, Full) / 100.0;
    const double lightness = std::clamp(L, 0.0f, Full) / 100.0;
    const double saturation = std::clamp(S, 0.0f, Full) / 100.0;
    double r = lightness;
    double g = lightness;
    double b = lightness;
    // Zero saturation is a grey of the lightness. Example: H 0, L 50, S 100 gives q 1 and p 0. Red
    // samples t 1/3 and gets 1, green samples t 0 and gets 0, and blue wraps -1/3 to 2/3 and gets
    // 0, so the result is 255.
    if (saturation > 0) {
        const double q
            = lightness < 0.5 ? lightness * (1 + saturation) : lightness + saturation - lightness * saturation;
        const double p = 2 * lightness - q;
        r = hueChannel(p, q, hue + 1.0 / 3);
        g = hueChannel(p, q, hue);
        b = hueChannel(p, q, hue - 1.0 / 3);
    }
    return channel(r) + 256 * channel(g) + 65536 * channel(b);
}

std::int32_t TranslateSysColor(std::int32_t colour)
{
    if (colour < 0)
        return static_cast<std::int32_t>(SysColors::Get(colour & 0xFF));
    return colour;
}

BorderLine FrameLine(const QRect &rect, OleColor colour)
{
    if (rect.isEmpty())
        return {{}, colour};
    const int l = rect.left();
    const int t = rect.top();
    const int r = rect.right();
    const int b = rect.bottom();
    // A one-pixel rectangle needs a real segment, because a closed path through one point has only
    // zero-length segments and would paint nothing.
    if (l == r && t == b)
        return {{QPoint(l, t), QPoint(l + 1, t)}, colour};
    return {{QPoint(l, t), QPoint(r, t), QPoint(r, b), QPoint(l, b), QPoint(l, t)}, colour};
}

std::vector<BorderLine> BorderLines(int style, QSize size, const BorderColours &colours, OleColor surfaceBackground)
{
    const int w = size.width();
    const int h = size.height();
    if (w <= 0 || h <= 0)
        return {};
    if (style == 0) {
        // Style 0 is one frame: the window frame system colour for Derived or System, otherwise
        // Shadow's own colour.
        const bool system = colours.Shadow == BorderColour::Derived || colours.Shadow == BorderColour::System;
        return {FrameLine(QRect(0, 0, w, h),
            system ? SysColors::Get(COLOR_WINDOWFRAME) : colourOf(TranslateSysColor(colours.Shadow)))};
    }
    if (style < 1 || style > 3)
        return {};
    OleColor base = 0;
    if (colours.Shadow == BorderColour::System)
        base = SysColors::Get(COLOR_BTNSHADOW);
    else if (colours.Shadow == BorderColour::Derived)
        base = White;
    else
        base = colourOf(TranslateSysColor(colours.Shadow));
    float H = 0;
    float L = 0;
    float S = 0;
    RgbToHsl(static_cast<std::int32_t>(base), H, L, S);

    // The paths are outer top-left, outer bottom-right, inner top-left, inner bottom-right. With
    // end points left out, the top-left path stops above the bottom row, and the bottom row runs
    // to x -1 so it ends on x 0; each ring's pixels are painted once.
    const std::vector<QPoint> paths[] = {
        {QPoint(0, h - 2), QPoint(0, 0), QPoint(w - 1, 0)},
        {QPoint(w - 1, 0), QPoint(w - 1, h - 1), QPoint(-1, h - 1)},
        {QPoint(1, h - 3), QPoint(1, 1), QPoint(w - 2, 1)},
        {QPoint(w - 2, 1), QPoint(w - 2, h - 2), QPoint(0, h - 2)},
    };
    struct Slot
    {
        Role role;
        std::int32_t value;
    };
    const bool raised = style == 3;
    const Slot lineSlots[] = {
        raised ? Slot {Role::Highlight, colours.Highlight} : Slot {Role::Shadow, colours.Shadow},
        raised ? Slot {Role::DarkShadow, colours.DarkShadow} : Slot {Role::Highlight, colours.Highlight},
        raised ? Slot {Role::LightShadow, colours.LightShadow} : Slot {Role::DarkShadow, colours.DarkShadow},
        raised ? Slot {Role::Shadow, colours.Shadow} : Slot {Role::LightShadow, colours.LightShadow},
    };
    // Style 1 draws only the outer ring.
    const int count = style == 1 ? 2 : 4;
    std::vector<BorderLine> lines;
    // Starting at the base makes a LineBefore marker on the first resolved line repeat the base
    // colour.
    OleColor before = base;
    for (int n = 0; n < count; ++n) {
        // the first line of a sunken border is the base colour itself
        const OleColor colour = (!raised && n == 0)
            ? base
            : resolve(lineSlots[n].role, lineSlots[n].value, style, H, L, S, before, surfaceBackground);
        lines.push_back({paths[n], colour});
        before = colour;
    }
    return lines;
}

std::vector<QRect> LinePixels(const BorderLine &line)
{
    std::vector<QRect> pixels;
    for (std::size_t k = 1; k < line.points.size(); ++k) {
        if (const std::optional<QRect> segment = segmentPixels(line.points[k - 1], line.points[k]))
            pixels.push_back(*segment);
    }
    return pixels;
}

void DrawBorderLines(QPainter &painter, const std::vector<BorderLine> &lines)
{
    for (const BorderLine &line : lines) {
        const QColor colour(redOf(line.colour), greenOf(line.colour), blueOf(line.colour));
        for (const QRect &pixels : LinePixels(line))
            painter.fillRect(pixels, colour);
    }
}

void DrawBorderLines(PixelCanvas &canvas, const std::vector<BorderLine> &lines)
{
    for (const BorderLine &line : lines) {
        if (line.points.empty())
            continue;
        canvas.MoveTo(line.points.front().x(), line.points.front().y());
        for (std::size_t k = 1; k < line.points.size(); ++k)
            canvas.LineTo(line.points[k].x(), line.points[k].y(), line.colour);
    }
}

} // namespace qel
