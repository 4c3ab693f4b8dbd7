/*
 * Paints three gradient looks of the button face, each computed only from the ButtonFace snapshot
 * and its size. Each painter first derives a few colours from the base colour and state with plus.
 * It then lays down the body gradients, and after them the bright and dark edge lines, the outline
 * and the corner pixels. Later calls overwrite earlier ones, so reordering them changes the
 * picture.
 */
#include "controls/qelButton/GradientStylePainters.h"

#include "controls/qelButton/ButtonDrawing.h"
#include "controls/qelButton/ButtonFace.h"
#include "platform/core/VbRound.h"
#include "platform/draw/ColorMath.h"
#include "platform/draw/PixelCanvas.h"

namespace qel {

using ButtonDrawing::GradientH;
using ButtonDrawing::GradientV;
using ButtonDrawing::PlotLine;
using ButtonDrawing::pixels;
using ButtonDrawing::plus;
using ColorMath::OffsetColor;

void DrawGradientStyle(PixelCanvas &canvas, const ButtonFace &face)
{
    const int W = face.width;
    const int H = face.height;
    const OleColor B = face.base();
    const bool pressed = face.state == ButtonFace::Pressed;
    // Every state but Normal, disabled included, takes the highlight colour, or the system face
    // lightened by 15 when custom colours are off.
    const OleColor P = face.state == ButtonFace::Normal
        ? B
        : (face.useCustomColors ? face.highlightColor : plus(SysColors::Get(COLOR_BTNFACE), 15));
    // the outline always derives from B; the focus darkens it except while pressed
    const OleColor K = (!pressed && face.hasFocus) ? plus(B, -96) : plus(B, -48);
    const OleColor S = plus(K, 21);

    canvas.SetBackground(P);
    // With y0 = 2 and n = H - 6 the body spans rows 2..H - 4; for H = 20 that is 15 rows from x 2
    // towards 17. Pressed swaps the ends so the darker shade sits on top.
    if (pressed)
        GradientV(canvas, plus(P, -15), plus(P, 15), 2, 2, W - 3, H - 6);
    else
        GradientV(canvas, plus(P, 15), plus(P, -15), 2, 2, W - 3, H - 6);
    // The light and plain edges trade sides when pressed, turning the raised bevel into a sunken
    // one.
    const OleColor topLeft = pressed ? P : plus(P, 96);
    const OleColor bottomRight = pressed ? plus(P, 96) : P;
    PlotLine(canvas, 2, 1, W - 3, 1, topLeft);
    PlotLine(canvas, 1, 2, 1, H - 3, topLeft);
    PlotLine(canvas, 2, H - 3, W - 2, H - 3, bottomRight);
    PlotLine(canvas, W - 3, 2, W - 3, H - 3, bottomRight);
    PlotLine(canvas, 2, 0, W - 3, 0, K);
    PlotLine(canvas, 0, 2, 0, H - 3, K);
    PlotLine(canvas, 2, H - 2, W - 3, H - 2, K);
    PlotLine(canvas, W - 2, 2, W - 2, H - 3, K);
    // The edge lines stop short of these four inner corners; filling them with K bevels the
    // outline's square corners.
    pixels(canvas, {{1, 1}, {1, H - 3}, {W - 3, 1}, {W - 3, H - 3}}, K);
    PlotLine(canvas, 3, H - 1, W - 4, H - 1, S);
    PlotLine(canvas, W - 1, 3, W - 1, H - 4, S);
    PlotLine(canvas, W - 4, H - 1, W, H - 5, S);
    PlotLine(canvas, W - 3, H - 1, W, H - 4, plus(S, 15));
}

void DrawBevelStyle(PixelCanvas &canvas, const ButtonFace &face)
{
    const int W = face.width;
    const int H = face.height;
    const OleColor B = face.base();
    // Offset of the face from the base: 8 for Normal (the default), 24 hot, -9 pressed, 18
    // disabled; the outline D is a further 96 darker.
    int offset = 8;
    switch (face.state) {
    case ButtonFace::Hot:
        offset = 24;
        break;
    case ButtonFace::Pressed:
        offset = -9;
        break;
    case ButtonFace::Disabled:
        offset = 18;
        break;
    default:
        break;
    }
    const OleColor P = plus(B, offset);
    const OleColor D = plus(P, -96);
    const OleColor E = face.state == ButtonFace::Disabled ? plus(B, 5) : plus(B, -21);
    const OleColor F = face.useCustomColors ? face.highlightColor : SysColors::Get(COLOR_HIGHLIGHT);

    // Captured by reference and called after the gradients, so the outline stays on top in both
    // branches.
    const auto outline = [&] {
        PlotLine(canvas, 2, 0, W - 2, 0, D);
        PlotLine(canvas, 0, 2, 0, H - 2, D);
        PlotLine(canvas, 2, H - 1, W - 2, H - 1, D);
        PlotLine(canvas, W - 1, 0, W - 1, H, D);
        pixels(canvas, {{1, 1}, {1, H - 2}, {W - 2, 1}, {W - 2, H - 2}}, D);
        pixels(canvas, {{1, 0}, {W - 2, 0}, {0, 1}, {0, H - 2}, {1, H - 1}, {W - 2, H - 1}, {W - 1, 1}, {W - 1, H - 2}},
            E);
    };

    if (face.state == ButtonFace::Pressed) {
        // the background stays as it was: the gradients and outline cover the window region
        GradientV(canvas, plus(P, -15), P, 1, 1, W - 2, H - 2);
        // A line from W - 2 towards W - 3 leaves out its end, so these side strips are one column
        // wide.
        GradientV(canvas, plus(P, -21), plus(P, 21), W - 2, 2, W - 3, H - 5);
        GradientV(canvas, plus(P, -32), plus(P, -5), 1, 2, 2, H - 5);
        outline();
        PlotLine(canvas, 2, H - 2, W - 2, H - 2, plus(B, 8));
        PlotLine(canvas, 2, 1, W - 2, 1, plus(B, -21));
        return;
    }

    canvas.SetBackground(P);
    const int body = face.state == ButtonFace::Hot ? 16 : 15;
    GradientV(canvas, plus(P, body), plus(P, -body), 1, 1, W - 2, H - 3);
    GradientV(canvas, plus(P, 21), plus(P, -21), 1, 2, 2, H - 5);
    GradientV(canvas, plus(P, -5), plus(P, -32), W - 2, 2, W - 3, H - 5);
    outline();
    // Hot skips the plain top and bottom lines. A focused normal button gets them, then has rows 1
    // and H - 2 repainted in the highlight shades below. A disabled one keeps them and never gets
    // the highlight.
    if (face.state != ButtonFace::Hot) {
        PlotLine(canvas, 2, 1, W - 2, 1, plus(B, 21));
        PlotLine(canvas, 2, H - 2, W - 2, H - 2, plus(B, -37));
    }
    if (face.state == ButtonFace::Hot || (face.state == ButtonFace::Normal && face.hasFocus)) {
        PlotLine(canvas, 2, 1, W - 2, 1, plus(F, 21));
        PlotLine(canvas, 1, 2, W - 1, 2, plus(F, 21));
        PlotLine(canvas, 1, H - 3, W - 1, H - 3, plus(F, -5));
        PlotLine(canvas, 2, H - 2, W - 2, H - 2, plus(F, -21));
    }
}

void DrawCapsuleStyle(PixelCanvas &canvas, const ButtonFace &face)
{
    const int W = face.width;
    const int H = face.height;
    const OleColor B = face.base();
    const OleColor light = face.useCustomColors ? face.highlightColor : SysColors::Get(COLOR_BTNFACE);
    // G is the capsule's middle shade by state: base -15 normal, base +15 disabled, and the
    // highlight colour (or system face) +1 hot and +24 pressed.
    OleColor G = plus(B, -15);
    switch (face.state) {
    case ButtonFace::Hot:
        G = plus(light, 1);
        break;
    case ButtonFace::Pressed:
        G = plus(light, 24);
        break;
    case ButtonFace::Disabled:
        G = plus(B, 15);
        break;
    default:
        break;
    }
    // <H/2 - k>, each rounded on its own
    const auto half = [H](int k) { return vbRound(H / 2.0 - k); };
    const auto g = [G](int d) { return plus(G, d); };

    canvas.SetBackground(G);
    GradientV(canvas, g(32), g(-32), 5, 2, W - 5, H - 6);
    GradientV(canvas, g(128), g(-128), 0, 0, 1, H - 4);
    // Each x1, x1 + 1 pair paints a single column, as the line leaves out x2; these columns build
    // the curved left end.
    GradientV(canvas, G, g(-37), 2, 4, 3, half(7));
    GradientV(canvas, G, g(-53), 3, 3, 4, half(7));
    GradientV(canvas, G, g(-37), 4, 2, 5, half(7));
    GradientV(canvas, g(37), g(5), 5, 2, 6, half(4));
    GradientV(canvas, g(-37), g(-32), 2, half(2), 3, half(5));
    GradientV(canvas, g(-53), g(-32), 3, half(3), 4, half(3));
    GradientV(canvas, g(-37), g(-32), 4, half(4), 5, half(1));
    GradientV(canvas, g(5), g(-5), 5, half(4), 6, half(3));
    // With y2 = y1 - 1 each column is one pixel, so these GradientH calls shade along a single
    // row: here columns 5..12 of row H - 5.
    GradientH(canvas, g(-53), g(-32), 5, H - 5, 12, H - 6);
    GradientH(canvas, g(-56), g(-32), 4, H - 6, 7, H - 7);
    GradientH(canvas, g(-37), g(-32), 3, H - 7, 5, H - 8);
    GradientV(canvas, g(128), g(-128), W - 2, 0, W - 1, H - 4);
    GradientV(canvas, g(128), g(-48), W - 1, 0, W, half(0));
    GradientV(canvas, g(-64), g(-8), W - 1, half(0), W, half(4));
    GradientV(canvas, G, g(-37), W - 4, 4, W - 3, half(5));
    GradientV(canvas, G, g(-48), W - 5, 3, W - 4, half(4));
    GradientV(canvas, G, g(-37), W - 6, 2, W - 5, half(3));
    GradientV(canvas, g(37), g(5), W - 7, 2, W - 6, half(4));
    GradientV(canvas, g(-37), g(-21), W - 4, half(0), W - 3, half(5));
    GradientV(canvas, g(-48), g(-37), W - 5, half(0), W - 4, half(5));
    GradientV(canvas, g(-37), g(-53), W - 6, half(0), W - 5, half(4));
    GradientV(canvas, g(-5), g(-37), W - 7, half(0), W - 6, half(4));
    GradientH(canvas, g(-32), g(-53), W - 15, H - 4, W - 7, H - 3);
    // Top highlight rows; row 1 is then reset to G from x 5 to W - 6, so only its ends, columns
    // 1..4 and W - 5..W - 2, stay bright.
    PlotLine(canvas, 3, 0, W - 3, 0, g(48));
    PlotLine(canvas, 1, 1, W - 1, 1, g(48));
    PlotLine(canvas, 5, 1, W - 5, 1, G);
    GradientH(canvas, g(32), G, W - 11, 2, W - 4, 3);
    GradientH(canvas, g(32), G, W - 10, 3, W - 5, 4);
    GradientH(canvas, g(32), G, W - 9, 4, W - 6, 5);
    PlotLine(canvas, 6, 3, 7, 3, g(128));
    PlotLine(canvas, 3, H - 1, W - 3, H - 1, g(-16));
    PlotLine(canvas, 2, H - 2, W - 3, H - 2, g(-128));
    PlotLine(canvas, 7, H - 3, W - 7, H - 3, G);
    canvas.SetPixel(1, H - 3, g(-112));
    canvas.SetPixel(W - 3, H - 3, g(-112));
    PlotLine(canvas, W - 4, H - 1, W - 1, H - 4, g(-21));
}

} // namespace qel
