/*
 * Draws the pixel-skin look: skinLookFor picks one of three fixed table sets from state and focus,
 * and drawSkin assembles the button from them. The middle is filled flat first. The four corner
 * images are stamped next, skipping Undrawn pixels. The side, top and bottom bands come last, so a
 * band wins wherever it overlaps a corner image.
 */
#include "controls/qelButton/SkinStylePainters.h"

#include "controls/qelButton/ButtonDrawing.h"
#include "controls/qelButton/ButtonFace.h"
#include "controls/qelButton/SkinLooks.h"
#include "platform/draw/PixelCanvas.h"

#include <span>

namespace qel {

using ButtonDrawing::FillBox;
using ButtonDrawing::PlotLine;

namespace {

constexpr int CornerWidthLeft = 18;
constexpr int CornerWidthRight = 17;
constexpr int BandTop = 11; // first row of the side bands, last row of the top band + 1 is 12
constexpr int BandBottom = 10; // the side bands end before row H - 10

// One look's tables.
struct Skin
{
    OleColor centre;
    std::span<const OleColor> left, right, top, bottom;
    std::span<const OleColor> topLeft, bottomLeft, topRight, bottomRight;
    int topHeight;
    // Rows the bottom corner images take; they are placed at H - bottomHeight.
    int bottomHeight;
};

const Skin NormalSkin {SkinLooks::NormalCentre, SkinLooks::NormalLeft, SkinLooks::NormalRight, SkinLooks::NormalTop,
    SkinLooks::NormalBottom, SkinLooks::NormalTopLeft, SkinLooks::NormalBottomLeft, SkinLooks::NormalTopRight,
    SkinLooks::NormalBottomRight, 13, 10};
const Skin HighlightSkin {SkinLooks::HighlightCentre, SkinLooks::HighlightLeft, SkinLooks::HighlightRight,
    SkinLooks::HighlightTop, SkinLooks::HighlightBottom, SkinLooks::HighlightTopLeft, SkinLooks::HighlightBottomLeft,
    SkinLooks::HighlightTopRight, SkinLooks::HighlightBottomRight, 11, 12};
const Skin PressedSkin {SkinLooks::PressedCentre, SkinLooks::PressedLeft, SkinLooks::PressedRight,
    SkinLooks::PressedTop, SkinLooks::PressedBottom, SkinLooks::PressedTopLeft, SkinLooks::PressedBottomLeft,
    SkinLooks::PressedTopRight, SkinLooks::PressedBottomRight, 11, 12};

// Draws a corner image pixel by pixel from (x0, y0); undrawn pixels lie outside the window region.
void drawImage(PixelCanvas &canvas, std::span<const OleColor> image, int width, int x0, int y0)
{
    // Images are row-major; integer division drops a partial last row when the size is not a
    // multiple of the width.
    const int height = int(image.size()) / width;
    for (int j = 0; j < height; ++j) {
        for (int i = 0; i < width; ++i) {
            const OleColor colour = image[std::size_t(j * width + i)];
            if (colour != SkinLooks::Undrawn)
                canvas.SetPixel(x0 + i, y0 + j, colour);
        }
    }
}

void drawSkin(PixelCanvas &canvas, const Skin &skin, int W, int H)
{
    // Covers columns 18..W - 17 and rows 11..H - 9; for W = 100, H = 40 that is columns 18..83 and
    // rows 11..31.
    FillBox(canvas, 18, 11, W - 34, H - 19, skin.centre);
    drawImage(canvas, skin.topLeft, CornerWidthLeft, 0, 0);
    drawImage(canvas, skin.bottomLeft, CornerWidthLeft, 0, H - skin.bottomHeight);
    drawImage(canvas, skin.topRight, CornerWidthRight, W - 17, 0);
    drawImage(canvas, skin.bottomRight, CornerWidthRight, W - 17, H - skin.bottomHeight);
    // The band tables need an entry for each index used: 18 for left, 17 for right, 12 for top and
    // 11 for bottom.
    for (int x = 0; x <= 17; ++x)
        PlotLine(canvas, x, BandTop, x, H - BandBottom, skin.left[std::size_t(x)]);
    for (int x = W - 17; x <= W - 1; ++x)
        PlotLine(canvas, x, BandTop, x, H - BandBottom, skin.right[std::size_t(x - (W - 17))]);
    for (int y = 0; y <= 11; ++y)
        PlotLine(canvas, 17, y, W - 17, y, skin.top[std::size_t(y)]);
    for (int y = H - 11; y <= H - 1; ++y)
        PlotLine(canvas, 17, y, W - 17, y, skin.bottom[std::size_t(y - (H - 11))]);
}

} // namespace

SkinLook skinLookFor(int state, bool hasFocus)
{
    switch (state) {
    case ButtonFace::Hot:
        return SkinLook::Highlight;
    case ButtonFace::Pressed:
        return SkinLook::Pressed;
    default:
        // normal and disabled: the blue look only while the focus is held
        return hasFocus ? SkinLook::Highlight : SkinLook::Normal;
    }
}

// The switch covers all three SkinLook values, so each call draws exactly one look.
void DrawSkinStyle(PixelCanvas &canvas, const ButtonFace &face)
{
    switch (skinLookFor(face.state, face.hasFocus)) {
    case SkinLook::Normal:
        DrawSkinNormal(canvas, face.width, face.height);
        break;
    case SkinLook::Highlight:
        DrawSkinHighlight(canvas, face.width, face.height);
        break;
    case SkinLook::Pressed:
        DrawSkinPressed(canvas, face.width, face.height);
        break;
    }
}

// The per-look entry points need only the size, so a look can be drawn without a ButtonFace.
void DrawSkinNormal(PixelCanvas &canvas, int W, int H)
{
    drawSkin(canvas, NormalSkin, W, H);
}

void DrawSkinHighlight(PixelCanvas &canvas, int W, int H)
{
    drawSkin(canvas, HighlightSkin, W, H);
}

void DrawSkinPressed(PixelCanvas &canvas, int W, int H)
{
    drawSkin(canvas, PressedSkin, W, H);
}

} // namespace qel
