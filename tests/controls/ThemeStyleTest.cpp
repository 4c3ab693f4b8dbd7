/*
 * Checks the pixels that DrawThemeStyle and DrawThemeStyleCustom paint on a 40 by 24 PixelCanvas
 * for each button state, focus and show-focus setting. Every face comes from faceOf, which fixes
 * the back colour to white and the highlight to rgb(100, 50, 0), so the custom painter's derived
 * colours can be written as plain numbers. Several tests draw more than one face on the same
 * canvas, so each later check relies on the later draw repainting the pixels it reads.
 */
#include "controls/ButtonFace.h"
#include "controls/ThemeStylePainters.h"
#include "tests/controls/ButtonFixture.h"

#include <gtest/gtest.h>

using namespace qel;
using namespace qel::testing;

namespace {

constexpr int W = 40;
constexpr int H = 24;
constexpr OleColor White = 0xFFFFFF;

// focus and showFocus default to false, so faceOf(state) gives an unfocused face; only the state
// and the two flags vary between tests.
ButtonFace faceOf(int state, bool focus = false, bool showFocus = false)
{
    ButtonFace face;
    face.state = state;
    face.hasFocus = focus;
    face.showFocus = showFocus;
    face.backColor = White;
    face.highlightColor = rgb(100, 50, 0);
    face.width = W;
    face.height = H;
    return face;
}

} // namespace

using ThemeStyle = ButtonTest;

TEST_F(ThemeStyle, TheFixedPaletteFrameShowsWhenHotOrFocused)
{
    // Each case pairs a face with four expected row colours: rows[0] and rows[3] are checked on
    // the second and second-last rows, and rows[1] and rows[2] one row further in and one pixel
    // narrower at each end.
    const std::pair<ButtonFace, std::array<OleColor, 4>> cases[] = {
        {faceOf(ButtonFace::Hot), {rgb(255, 240, 207), rgb(253, 216, 137), rgb(248, 179, 48), rgb(229, 151, 16)}},
        {faceOf(ButtonFace::Normal, true),
            {rgb(206, 231, 255), rgb(188, 212, 246), rgb(137, 173, 228), rgb(105, 130, 238)}},
    };
    for (const auto &[face, rows] : cases) {
        // Tags any failure with the numeric state, since both cases run through the same checks.
        SCOPED_TRACE(face.state);
        PixelCanvas canvas(QSize(W, H));
        DrawThemeStyle(canvas, face);
        ExpectRow(canvas, 1, 2, W - 3, rows[0]);
        ExpectRow(canvas, 2, 3, W - 4, rows[1]);
        ExpectRow(canvas, H - 3, 3, W - 4, rows[2]);
        ExpectRow(canvas, H - 2, 2, W - 3, rows[3]);
        // The side pixels at (1, 2) and (W-2, H-3) must carry the inner row colours, (5, 0) the
        // outer edge colour, and the corner (0, 0) must keep the system button face.
        ExpectPixels(canvas,
            {{1, 2, rows[1]}, {W - 2, H - 3, rows[2]}, {5, 0, rgb(0, 60, 116)}, {0, 0, SysColors::Get(COLOR_BTNFACE)}});
    }
}

// One canvas serves both draws; the disabled checks pass only if the Disabled draw repaints every
// pixel the Pressed draw left.
TEST_F(ThemeStyle, PressedAndDisabledShowNoFrameWhateverTheFocus)
{
    PixelCanvas canvas(QSize(W, H));
    DrawThemeStyle(canvas, faceOf(ButtonFace::Pressed, true));
    ExpectPixels(canvas, {{5, 1, rgb(209, 204, 193)}, {1, 1, rgb(72, 110, 144)}, {0, 5, rgb(0, 60, 116)}});
    DrawThemeStyle(canvas, faceOf(ButtonFace::Disabled, true));
    // For the disabled face the whole top row from x 2 to W-3 is a single colour even though the
    // face has focus.
    ExpectRow(canvas, 0, 2, W - 3, rgb(201, 199, 186));
    ExpectPixels(canvas, {{1, 1, rgb(216, 213, 199)}, {W - 2, H - 1, rgb(216, 213, 199)}, {5, 5, rgb(245, 244, 234)}});
}

// With a white back colour, the grey frame is 127 when Normal, 159 when Pressed and 191 when
// Disabled, and (5, 1) stays the pure back colour when Normal.
TEST_F(ThemeStyle, TheCustomPainterDerivesEverythingFromTheBackColour)
{
    PixelCanvas canvas(QSize(W, H));
    DrawThemeStyleCustom(canvas, faceOf(ButtonFace::Normal));
    ExpectRow(canvas, 0, 2, W - 3, rgb(127, 127, 127));
    ExpectPixels(canvas, {{1, 1, rgb(127, 127, 127)}, {1, 0, rgb(234, 234, 234)}, {5, 1, White}});

    DrawThemeStyleCustom(canvas, faceOf(ButtonFace::Pressed));
    ExpectPixels(canvas, {{1, 1, rgb(159, 159, 159)}, {W - 2, H - 2, rgb(159, 159, 159)}, {5, 0, rgb(127, 127, 127)}});

    DrawThemeStyleCustom(canvas, faceOf(ButtonFace::Disabled));
    ExpectPixels(canvas, {{5, 0, rgb(191, 191, 191)}, {1, 1, rgb(202, 202, 202)}, {5, 5, White}});
}

// The custom painter draws the focus frame only when both hasFocus and showFocus are set, taking
// its colour from the system COLOR_HIGHLIGHT, not from the face.
TEST_F(ThemeStyle, TheCustomFocusFrameNeedsShowFocusAndUsesTheSystemHighlight)
{
    const OleColor highlight = SysColors::Get(COLOR_HIGHLIGHT);
    PixelCanvas canvas(QSize(W, H));
    DrawThemeStyleCustom(canvas, faceOf(ButtonFace::Normal, true, false));
    // Focused without showFocus, the bottom row keeps the unfocused grey.
    ExpectPixels(canvas, {{5, H - 2, rgb(218, 218, 218)}});
    DrawThemeStyleCustom(canvas, faceOf(ButtonFace::Normal, true, true));
    ExpectPixels(canvas, {{5, H - 2, highlight}});
    DrawThemeStyleCustom(canvas, faceOf(ButtonFace::Hot));
    // A Hot face uses its own highlightColor for the bottom edge; the top inner pixel is that
    // colour with 85 added to each channel: 100+85, 50+85, 0+85.
    ExpectPixels(canvas, {{5, H - 2, rgb(100, 50, 0)}, {5, 1, rgb(185, 135, 85)}});
}
