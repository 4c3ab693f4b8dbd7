/*
 * Tests for the two theme painters: DrawThemeStyle, which uses a fixed palette for its hot and
 * focus frames and ignores the colour scheme, and DrawThemeStyleCustom, which derives its colours
 * from the face's back and highlight colours. themeFace builds a W by H face with a white back
 * colour and a highlight of (100, 50, 0), so colours that come from either can be told apart.
 * Several tests repaint one canvas in another state and rely on each paint covering the pixels
 * they check.
 */
#include "controls/qelButton/ButtonFace.h"
#include "controls/qelButton/ThemeStylePainters.h"
#include "tests/controls/qelButton/ButtonFixture.h"

#include <gtest/gtest.h>

using namespace qel;
using namespace qel::test;

namespace {


// focus and showFocus are set separately, because the custom painter's focus frame needs both.
ButtonFace themeFace(int state, bool focus = false, bool showFocus = false)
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
    // Each case lists the colours of rows 1, 2, H - 3 and H - 2 for the hot frame and for the
    // focus frame.
    const std::pair<ButtonFace, std::array<OleColor, 4>> cases[] = {
        {themeFace(ButtonFace::Hot), {rgb(255, 240, 207), rgb(253, 216, 137), rgb(248, 179, 48), rgb(229, 151, 16)}},
        {themeFace(ButtonFace::Normal, true),
            {rgb(206, 231, 255), rgb(188, 212, 246), rgb(137, 173, 228), rgb(105, 130, 238)}},
    };
    for (const auto &[face, rows] : cases) {
        SCOPED_TRACE(face.state);
        PixelCanvas canvas(QSize(W, H));
        DrawThemeStyle(canvas, face);
        ExpectRow(canvas, 1, 2, W - 3, rows[0]);
        ExpectRow(canvas, 2, 3, W - 4, rows[1]);
        ExpectRow(canvas, H - 3, 3, W - 4, rows[2]);
        ExpectRow(canvas, H - 2, 2, W - 3, rows[3]);
        // (5, 0) lies on the outline, and (0, 0) is the corner outside the region, which keeps the
        // button face.
        ExpectPixels(canvas,
            {{1, 2, rows[1]}, {W - 2, H - 3, rows[2]}, {5, 0, rgb(0, 60, 116)}, {0, 0, SysColors::Get(COLOR_BTNFACE)}});
    }
}

TEST_F(ThemeStyle, PressedAndDisabledShowNoFrameWhateverTheFocus)
{
    PixelCanvas canvas(QSize(W, H));
    DrawThemeStyle(canvas, themeFace(ButtonFace::Pressed, true));
    // Pressed with focus shows only the fixed outline and corner pixels around a pressed fill,
    // with no coloured frame rows.
    ExpectPixels(canvas, {{5, 1, rgb(209, 204, 193)}, {1, 1, rgb(72, 110, 144)}, {0, 5, rgb(0, 60, 116)}});
    DrawThemeStyle(canvas, themeFace(ButtonFace::Disabled, true));
    ExpectRow(canvas, 0, 2, W - 3, rgb(201, 199, 186));
    ExpectPixels(canvas, {{1, 1, rgb(216, 213, 199)}, {W - 2, H - 1, rgb(216, 213, 199)}, {5, 5, rgb(245, 244, 234)}});
}

TEST_F(ThemeStyle, TheCustomPainterDerivesEverythingFromTheBackColour)
{
    PixelCanvas canvas(QSize(W, H));
    // With a white back colour the outline 127 and the corner pixel 234 sit 128 and 21 below 255.
    DrawThemeStyleCustom(canvas, themeFace(ButtonFace::Normal));
    ExpectRow(canvas, 0, 2, W - 3, rgb(127, 127, 127));
    ExpectPixels(canvas, {{1, 1, rgb(127, 127, 127)}, {1, 0, rgb(234, 234, 234)}, {5, 1, White}});

    DrawThemeStyleCustom(canvas, themeFace(ButtonFace::Pressed));
    // Pressed darkens the inner corners to 159, which is 96 below the back colour, at both ends.
    ExpectPixels(canvas, {{1, 1, rgb(159, 159, 159)}, {W - 2, H - 2, rgb(159, 159, 159)}, {5, 0, rgb(127, 127, 127)}});

    DrawThemeStyleCustom(canvas, themeFace(ButtonFace::Disabled));
    ExpectPixels(canvas, {{5, 0, rgb(191, 191, 191)}, {1, 1, rgb(202, 202, 202)}, {5, 5, White}});
}

TEST_F(ThemeStyle, TheCustomFocusFrameNeedsShowFocusAndUsesTheSystemHighlight)
{
    const OleColor highlight = SysColors::Get(COLOR_HIGHLIGHT);
    PixelCanvas canvas(QSize(W, H));
    // Focus without showFocus leaves the plain bottom row; with showFocus, row H - 2 takes the
    // system highlight.
    DrawThemeStyleCustom(canvas, themeFace(ButtonFace::Normal, true, false));
    ExpectPixels(canvas, {{5, H - 2, rgb(218, 218, 218)}});
    DrawThemeStyleCustom(canvas, themeFace(ButtonFace::Normal, true, true));
    ExpectPixels(canvas, {{5, H - 2, highlight}});
    // Hot frames with the face's own highlight colour, and row 1 is 85 lighter per channel: 100 +
    // 85 = 185.
    DrawThemeStyleCustom(canvas, themeFace(ButtonFace::Hot));
    ExpectPixels(canvas, {{5, H - 2, rgb(100, 50, 0)}, {5, 1, rgb(185, 135, 85)}});
}

TEST_F(ThemeStyle, TheFixedPaletteCornersHoldAtBothSizes)
{
    // 20 by 20 is the minimum size and 81 by 33 a larger one; the corner pixels sit at fixed
    // distances from each edge.
    for (const auto &[w, h] : {std::pair {20, 20}, std::pair {81, 33}}) {
        SCOPED_TRACE(::testing::Message() << w << "x" << h);
        ButtonFace face = themeFace(ButtonFace::Normal);
        face.width = w;
        face.height = h;
        PixelCanvas canvas(QSize(w, h));
        DrawThemeStyle(canvas, face);
        ExpectPixels(canvas,
            {{0, 5, rgb(0, 60, 116)}, {1, 1, rgb(72, 110, 144)}, {0, 1, rgb(106, 139, 162)}, {1, 2, rgb(191, 199, 202)},
                {w - 2, h - 3, rgb(191, 199, 202)}, {w - 1, h - 2, rgb(106, 139, 162)}});
        face.state = ButtonFace::Hot;
        DrawThemeStyle(canvas, face);
        ExpectRow(canvas, 1, 3, w - 4, rgb(255, 240, 207));
        ExpectRow(canvas, h - 2, 3, w - 4, rgb(229, 151, 16));
        face.state = ButtonFace::Normal;
        face.hasFocus = true;
        // The fixed-palette focus frame shows whether or not showFocus is set, unlike the custom
        // painter's.
        for (const bool showFocus : {false, true}) {
            face.showFocus = showFocus;
            DrawThemeStyle(canvas, face);
            ExpectRow(canvas, 1, 3, w - 4, rgb(206, 231, 255));
        }
    }
}

TEST_F(ThemeStyle, TheFixedPaletteIgnoresTheColourScheme)
{
    PixelCanvas classic(QSize(W, H));
    DrawThemeStyle(classic, themeFace(ButtonFace::Hot));
    // Swaps in a dark face and a red highlight, then paints the same hot face again.
    SysColorTable dark = SysColors::classicTable();
    dark[COLOR_BTNFACE] = rgb(40, 40, 40);
    dark[COLOR_HIGHLIGHT] = rgb(200, 0, 0);
    SysColors::setTable(dark);
    PixelCanvas other(QSize(W, H));
    DrawThemeStyle(other, themeFace(ButtonFace::Hot));
    // only the background outside the window region follows the scheme
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            // The four corner pixels lie outside the region and show the scheme's face, so they
            // are skipped.
            if (QPoint(x, y) != QPoint(0, 0) && QPoint(x, y) != QPoint(W - 1, 0) && QPoint(x, y) != QPoint(0, H - 1)
                && QPoint(x, y) != QPoint(W - 1, H - 1)) {
                ASSERT_EQ(classic.GetPixel(x, y), other.GetPixel(x, y)) << x << ", " << y;
            }
        }
    }
}

TEST_F(ThemeStyle, ABlackBackColourClampsEverySubtraction)
{
    ButtonFace face = themeFace(ButtonFace::Normal);
    // A zero back colour: every subtraction must stop at 0 instead of wrapping round.
    face.backColor = 0;
    PixelCanvas canvas(QSize(W, H));
    DrawThemeStyleCustom(canvas, face);
    ExpectRow(canvas, 0, 2, W - 3, 0);
    ExpectPixels(canvas, {{10, 10, 0}, {1, 1, 0}, {W - 2, 10, 0}});
    // the gradient starts at B + 21 in column 1, but row 2's line paints B + 2 over its first pixel
    ExpectPixels(canvas, {{1, 2, rgb(2, 2, 2)}});
    // one step of 21 over 19 rows down from 21
    EXPECT_NEAR(redOf(OleColor(canvas.GetPixel(1, 3))), 20, 1);
    EXPECT_EQ(canvas.GetPixel(1, H - 3), std::int64_t(0));
}
