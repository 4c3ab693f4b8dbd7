/*
 * Paints a rounded theme look two ways: DrawThemeStyle from a fixed palette and the system face
 * colour, and DrawThemeStyleCustom from backColor shifted by plus. Both branch on state the same
 * way. Disabled gets a flat face, a box outline and corner pixels, then returns; pressed gets
 * sunken gradients and its outline, then returns. Normal and hot get raised gradients, the outline
 * with shaded corners, then a four-row frame when hot or focused. Outlines and corner pixels come
 * after the gradients so they stay on top.
 */
#include "controls/qelButton/ThemeStylePainters.h"

#include "controls/qelButton/ButtonDrawing.h"
#include "controls/qelButton/ButtonFace.h"
#include "platform/draw/ColorMath.h"
#include "platform/draw/PixelCanvas.h"

#include <array>

namespace qel {

using ButtonDrawing::DrawBox;
using ButtonDrawing::GradientV;
using ButtonDrawing::PlotLine;
using ButtonDrawing::pixels;
using ButtonDrawing::plus;

namespace {

namespace Palette {
constexpr OleColor Outline = rgb(0, 60, 116);
constexpr OleColor InnerCorner = rgb(72, 110, 144);
constexpr OleColor BesideCorner = rgb(106, 139, 162);
constexpr OleColor InsideCorner = rgb(191, 199, 202);
constexpr std::array<OleColor, 4> HotFrame
    = {rgb(255, 240, 207), rgb(253, 216, 137), rgb(248, 179, 48), rgb(229, 151, 16)};
constexpr std::array<OleColor, 4> FocusFrame
    = {rgb(206, 231, 255), rgb(188, 212, 246), rgb(137, 173, 228), rgb(105, 130, 238)};
constexpr OleColor DisabledFace = rgb(245, 244, 234);
constexpr OleColor DisabledOutline = rgb(201, 199, 186);
constexpr OleColor DisabledCorner = rgb(216, 213, 199);
} // namespace Palette

// The outline with its corners, shared by the raised and pressed layouts of the fixed palette.
void fixedOutline(PixelCanvas &canvas, int W, int H)
{
    PlotLine(canvas, 1, 0, W - 1, 0, Palette::Outline);
    PlotLine(canvas, 0, 1, 0, H - 1, Palette::Outline);
    PlotLine(canvas, W - 1, 1, W - 1, H - 1, Palette::Outline);
    PlotLine(canvas, 1, H - 1, W - 1, H - 1, Palette::Outline);
    // These three rings of corner pixels, drawn after the straight sides, step from dark to light
    // and round off each corner.
    pixels(canvas, {{1, 1}, {1, H - 2}, {W - 2, 1}, {W - 2, H - 2}}, Palette::InnerCorner);
    pixels(canvas, {{0, 1}, {1, 0}, {1, H - 1}, {0, H - 2}, {W - 1, H - 2}, {W - 2, H - 1}, {W - 2, 0}, {W - 1, 1}},
        Palette::BesideCorner);
    pixels(canvas, {{1, 2}, {2, 1}, {2, H - 2}, {1, H - 3}, {W - 2, H - 3}, {W - 3, H - 2}, {W - 3, 1}, {W - 2, 2}},
        Palette::InsideCorner);
}

// Three pixels at each corner of a disabled button.
void disabledCorners(PixelCanvas &canvas, int W, int H, OleColor colour)
{
    // Each corner gets the pixel on its diagonal plus its two neighbours on the window edge.
    pixels(canvas,
        {{0, 1}, {1, 1}, {1, 0}, {0, H - 2}, {1, H - 2}, {1, H - 1}, {W - 1, 1}, {W - 2, 1}, {W - 2, 0}, {W - 1, H - 2},
            {W - 2, H - 2}, {W - 2, H - 1}},
        colour);
}

// Four frame rows and two side gradients inside the outline.
void frame(PixelCanvas &canvas, int W, int H, const std::array<OleColor, 4> &rows)
{
    PlotLine(canvas, 2, 1, W - 2, 1, rows[0]);
    PlotLine(canvas, 2, 2, W - 2, 2, rows[1]);
    PlotLine(canvas, 2, H - 3, W - 2, H - 3, rows[2]);
    PlotLine(canvas, 2, H - 2, W - 2, H - 2, rows[3]);
    // Columns 1..2 and W - 3..W - 2, rows 2..H - 3, carry the frame down the sides between rows 1
    // and 2 and rows H - 3 and H - 2.
    GradientV(canvas, rows[1], rows[2], 1, 2, 3, H - 5);
    GradientV(canvas, rows[1], rows[2], W - 3, 2, W - 1, H - 5);
}

} // namespace

void DrawThemeStyle(PixelCanvas &canvas, const ButtonFace &face)
{
    const int W = face.width;
    const int H = face.height;
    // The system face is set first; disabled replaces it with its own face colour, and pressed
    // paints over it.
    canvas.SetBackground(SysColors::Get(COLOR_BTNFACE));
    switch (face.state) {
    case ButtonFace::Disabled:
        canvas.SetBackground(Palette::DisabledFace);
        DrawBox(canvas, 0, 0, W - 1, H - 1, Palette::DisabledOutline);
        disabledCorners(canvas, W, H, Palette::DisabledCorner);
        return;
    case ButtonFace::Pressed:
        // The three bands overlap on rows 4..5 and on row H - 4, where the later call wins; for H
        // = 24 they cover rows 1..5, 4..20 and 20..23.
        GradientV(canvas, rgb(209, 204, 193), rgb(228, 227, 220), 2, 1, W - 1, 4);
        GradientV(canvas, rgb(228, 227, 220), rgb(227, 226, 219), 2, 4, W - 1, H - 8);
        GradientV(canvas, rgb(227, 226, 219), rgb(242, 241, 238), 3, H - 4, W - 1, 3);
        GradientV(canvas, rgb(218, 216, 206), rgb(227, 226, 219), 1, 3, 2, H - 5);
        GradientV(canvas, rgb(218, 216, 206), rgb(227, 226, 219), 2, 4, 3, H - 7);
        fixedOutline(canvas, W, H);
        return;
    default:
        break;
    }
    // The same three bands as the pressed layout, but starting at column 1 and lighter at the top.
    GradientV(canvas, rgb(252, 252, 251), rgb(240, 240, 240), 1, 1, W - 2, 4);
    GradientV(canvas, rgb(250, 250, 249), rgb(240, 240, 234), 1, 4, W - 2, H - 8);
    GradientV(canvas, rgb(235, 235, 230), rgb(214, 208, 197), 1, H - 4, W - 2, 3);
    GradientV(canvas, rgb(251, 251, 250), rgb(228, 226, 218), W - 3, 3, W - 2, H - 5);
    GradientV(canvas, rgb(245, 244, 242), rgb(219, 215, 205), W - 2, 3, W - 1, H - 5);
    fixedOutline(canvas, W, H);
    // this palette shows the focus frame whatever ShowFocus holds
    if (face.state == ButtonFace::Hot)
        frame(canvas, W, H, Palette::HotFrame);
    else if (face.hasFocus)
        frame(canvas, W, H, Palette::FocusFrame);
}

void DrawThemeStyleCustom(PixelCanvas &canvas, const ButtonFace &face)
{
    const int W = face.width;
    const int H = face.height;
    // backColor is read directly, not through base(), so useCustomColors does not change this
    // look.
    const OleColor B = face.backColor;
    const auto b = [B](int d) { return plus(B, d); };
    const auto corners = [&](OleColor colour) {
        pixels(canvas, {{1, 1}, {1, H - 2}, {W - 2, 1}, {W - 2, H - 2}}, colour);
    };
    switch (face.state) {
    case ButtonFace::Disabled:
        canvas.SetBackground(B);
        DrawBox(canvas, 0, 0, W - 1, H - 1, b(-64));
        disabledCorners(canvas, W, H, b(-53));
        return;
    case ButtonFace::Pressed:
        // the background stays as it was: every pixel inside the window region is painted
        GradientV(canvas, b(-37), b(-21), 2, 1, W - 1, 4);
        GradientV(canvas, b(-21), b(-5), 2, 4, W - 1, H - 8);
        GradientV(canvas, b(-5), b(5), 3, H - 4, W - 1, 3);
        GradientV(canvas, b(-32), b(-22), 1, 3, 2, H - 5);
        GradientV(canvas, b(-24), b(-15), 2, 4, 3, H - 7);
        // Hand-set pixels shade the four corners of the sunken face before the outline goes over
        // the edges.
        canvas.SetPixel(1, 2, b(-48));
        canvas.SetPixel(2, 1, b(-48));
        canvas.SetPixel(2, H - 2, b(-5));
        canvas.SetPixel(1, H - 3, b(-16));
        canvas.SetPixel(W - 2, H - 3, b(18));
        canvas.SetPixel(W - 3, H - 2, b(8));
        canvas.SetPixel(W - 3, 1, b(-48));
        canvas.SetPixel(W - 2, 2, b(-37));
        // The sunken outline is 128 darker than the base, and its inner corner pixels 96 darker.
        PlotLine(canvas, 1, 0, W - 1, 0, b(-128));
        PlotLine(canvas, 0, 1, 0, H - 1, b(-128));
        PlotLine(canvas, W - 1, 1, W - 1, H - 1, b(-128));
        PlotLine(canvas, 1, H - 1, W - 1, H - 1, b(-128));
        corners(b(-96));
        return;
    default:
        break;
    }
    canvas.SetBackground(B);
    // The body runs from B to B - 15 over rows 1..H - 2, then narrower light-left and dark-right
    // strips go over it.
    GradientV(canvas, B, b(-15), 1, 1, W - 2, H - 3);
    GradientV(canvas, b(21), b(-21), 1, 2, 2, H - 5);
    GradientV(canvas, b(-5), b(-32), W - 2, 2, W - 3, H - 5);
    PlotLine(canvas, 2, 1, W - 2, 1, b(5));
    PlotLine(canvas, 1, 2, W - 1, 2, b(2));
    PlotLine(canvas, 2, H - 4, W - 2, H - 4, b(-16));
    PlotLine(canvas, 2, H - 3, W - 2, H - 3, b(-24));
    PlotLine(canvas, 2, H - 2, W - 2, H - 2, b(-37));
    PlotLine(canvas, 2, 0, W - 2, 0, b(-128));
    PlotLine(canvas, 0, 2, 0, H - 2, b(-128));
    PlotLine(canvas, 2, H - 1, W - 2, H - 1, b(-128));
    PlotLine(canvas, W - 1, 0, W - 1, H, b(-128));
    corners(b(-128));
    pixels(canvas, {{1, 0}, {W - 2, 0}, {0, 1}, {0, H - 2}, {1, H - 1}, {W - 2, H - 1}, {W - 1, 1}, {W - 1, H - 2}},
        b(-21));
    const bool hot = face.state == ButtonFace::Hot;
    // Unlike the fixed palette, the focus frame here needs showFocus as well; hot always shows it.
    if (hot || (face.hasFocus && face.showFocus)) {
        // Hot takes highlightColor even when custom colours are off, and focus takes the system
        // highlight. The rows step from L + 85 down to L itself.
        const OleColor L = hot ? face.highlightColor : SysColors::Get(COLOR_HIGHLIGHT);
        frame(canvas, W, H, {plus(L, 85), plus(L, 69), plus(L, 16), L});
    }
}

} // namespace qel
