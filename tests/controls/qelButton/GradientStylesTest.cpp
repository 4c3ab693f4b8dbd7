/*
 * Pixel tests for three gradient painters, DrawGradientStyle, DrawBevelStyle and DrawCapsuleStyle,
 * which the test names call styles eight, seven and nine, plus a smoke test that builds real
 * buttons in every style. Each painter test fills a ButtonFace through faceOf, paints a W by H
 * PixelCanvas and checks rows, columns or single pixels with the PixelExpect helpers. The fixture
 * sets classic system colours and no theme, so the expected colours are fixed numbers tied to the
 * button face colour. Several tests repaint one canvas in another state, so each later check
 * relies on the painter covering the pixels checked before.
 */
#include "controls/qelButton/ButtonFace.h"
#include "controls/qelButton/GradientStylePainters.h"
#include "tests/controls/qelButton/ButtonFixture.h"

#include <gtest/gtest.h>

using namespace qel;
using namespace qel::test;

namespace {


// Builds the face every painter test draws: a white back colour and a fixed highlight, so a colour
// that follows either one shows up; only the height can vary, for the capsule cases, and the width
// stays W.
ButtonFace faceOf(int state, bool focus = false, int height = H)
{
    ButtonFace face;
    face.state = state;
    face.hasFocus = focus;
    face.backColor = White;
    face.highlightColor = rgb(20, 40, 60);
    face.width = W;
    face.height = height;
    return face;
}

// Checks the cut-corner frame that every style-eight state shares: a one-pixel outline two pixels
// in from each corner, a diagonal pixel at each inner corner, a shadow line below and to the
// right, and a three-pixel diagonal at the bottom-right. The caller passes all three colours
// because focus darkens them.
void expectStyleEightFrame(const PixelCanvas &canvas, OleColor outline, OleColor shadowColour, OleColor diagonal)
{
    ExpectRow(canvas, 0, 2, W - 4, outline);
    ExpectColumn(canvas, 0, 2, H - 4, outline);
    ExpectRow(canvas, H - 2, 2, W - 4, outline);
    ExpectColumn(canvas, W - 2, 2, H - 4, outline);
    ExpectPixels(canvas, {{1, 1, outline}, {1, H - 3, outline}, {W - 3, 1, outline}, {W - 3, H - 3, outline}});
    ExpectRow(canvas, H - 1, 3, W - 5, shadowColour);
    ExpectColumn(canvas, W - 1, 3, H - 5, shadowColour);
    ExpectPixels(canvas,
        {{W - 4, H - 1, shadowColour}, {W - 1, H - 4, shadowColour}, {W - 3, H - 1, diagonal}, {W - 2, H - 2, diagonal},
            {W - 1, H - 3, diagonal}});
}

} // namespace

using GradientStyles = ButtonTest;

TEST_F(GradientStyles, StyleEightRaisedWithTheSystemColours)
{
    PixelCanvas canvas(QSize(W, H));
    DrawGradientStyle(canvas, faceOf(ButtonFace::Normal));
    // Rows 2 and H - 4 hold the two ends of the vertical gradient; row 1 and column 1 carry the
    // white highlight over it.
    ExpectRow(canvas, 2, 2, W - 4, rgb(227, 223, 215));
    ExpectRow(canvas, H - 4, 2, W - 4, rgb(197, 193, 185));
    ExpectRow(canvas, 1, 2, W - 4, White);
    ExpectColumn(canvas, 1, 2, H - 4, White);
    expectStyleEightFrame(canvas, rgb(164, 160, 152), rgb(185, 181, 173), rgb(200, 196, 188));
    // the corner outside the cut keeps the background
    ExpectPixels(canvas, {{0, 0, face()}});

    // Focus keeps the frame's shape and makes each of its three colours 48 darker, e.g. 164
    // becomes 116.
    DrawGradientStyle(canvas, faceOf(ButtonFace::Normal, true));
    expectStyleEightFrame(canvas, rgb(116, 112, 104), rgb(137, 133, 125), rgb(152, 148, 140));
}

TEST_F(GradientStyles, StyleEightPressedTurnsOverAndIgnoresTheFocus)
{
    PixelCanvas canvas(QSize(W, H));
    DrawGradientStyle(canvas, faceOf(ButtonFace::Pressed, true));
    const OleColor P = rgb(227, 223, 215);
    // Pressed swaps the gradient's ends and starts it at column 3, moves the white highlight to
    // row H - 3 and column W - 3, and keeps the unfocused frame colours although focus is set.
    ExpectRow(canvas, 2, 3, W - 4, rgb(212, 208, 200));
    ExpectRow(canvas, H - 4, 3, W - 4, rgb(242, 238, 230));
    ExpectRow(canvas, 1, 2, W - 4, P);
    ExpectColumn(canvas, 1, 2, H - 4, P);
    ExpectRow(canvas, H - 3, 2, W - 4, White);
    ExpectColumn(canvas, W - 3, 2, H - 4, White);
    expectStyleEightFrame(canvas, rgb(164, 160, 152), rgb(185, 181, 173), rgb(200, 196, 188));
}

TEST_F(GradientStyles, StyleEightHotAndDisabledDrawTheSameFace)
{
    PixelCanvas hot(QSize(W, H));
    PixelCanvas disabled(QSize(W, H));
    DrawGradientStyle(hot, faceOf(ButtonFace::Hot));
    DrawGradientStyle(disabled, faceOf(ButtonFace::Disabled));
    // Hot and disabled must give identical images; the single pixel then pins what that shared
    // face is.
    EXPECT_EQ(hot.Image(), disabled.Image());
    ExpectPixels(hot, {{5, 2, rgb(242, 238, 230)}});
}

TEST_F(GradientStyles, StyleEightWithCustomWhite)
{
    PixelCanvas canvas(QSize(W, H));
    ButtonFace face = faceOf(ButtonFace::Normal);
    // Custom colours make the white back colour drive the gradient, so the top rows turn white
    // instead of following the system face.
    face.useCustomColors = true;
    DrawGradientStyle(canvas, face);
    ExpectRow(canvas, 2, 2, W - 4, White);
    ExpectRow(canvas, 1, 2, W - 4, White);
    ExpectRow(canvas, H - 4, 2, W - 4, rgb(240, 240, 240));
    ExpectRow(canvas, 0, 2, W - 4, rgb(207, 207, 207));
}

TEST_F(GradientStyles, StyleSevenShowsTheHighlightLinesWhenHotOrFocused)
{
    PixelCanvas canvas(QSize(W, H));
    DrawBevelStyle(canvas, faceOf(ButtonFace::Normal));
    ExpectRow(canvas, 1, 2, W - 3, rgb(233, 229, 221));
    ExpectRow(canvas, H - 2, 2, W - 3, rgb(175, 171, 163));
    ExpectPixels(canvas, {{1, 0, rgb(191, 187, 179)}, {0, 1, rgb(191, 187, 179)}});

    // Focus in the normal state and hot without focus must give the same highlight lines, derived
    // from the face's fixed highlight colour.
    for (const auto &[state, focus] : {std::pair {ButtonFace::Normal, true}, std::pair {ButtonFace::Hot, false}}) {
        SCOPED_TRACE(state);
        DrawBevelStyle(canvas, faceOf(state, focus));
        ExpectRow(canvas, 1, 2, W - 3, rgb(31, 57, 127));
        ExpectRow(canvas, 2, 1, W - 2, rgb(31, 57, 127));
        ExpectRow(canvas, H - 3, 1, W - 2, rgb(5, 31, 101));
        ExpectRow(canvas, H - 2, 2, W - 3, rgb(0, 15, 85));
    }

    // Disabled with focus returns to the normal top line and softens the eight pixels next to the
    // corners, so focus has no effect while disabled.
    DrawBevelStyle(canvas, faceOf(ButtonFace::Disabled, true));
    ExpectRow(canvas, 1, 2, W - 3, rgb(233, 229, 221));
    const OleColor E = rgb(217, 213, 205);
    ExpectPixels(canvas,
        {{1, 0, E}, {W - 2, 0, E}, {0, 1, E}, {0, H - 2, E}, {1, H - 1, E}, {W - 2, H - 1, E}, {W - 1, 1, E},
            {W - 1, H - 2, E}});
    // the outline is P - 96 with P = B + 18
    ExpectPixels(canvas, {{5, 0, rgb(134, 130, 122)}, {W - 1, 5, rgb(134, 130, 122)}});
}

TEST_F(GradientStyles, StyleSevenPressedLinesComeFromTheBaseColour)
{
    PixelCanvas canvas(QSize(W, H));
    // A dark background that the painter does not use shows which pixels are left undrawn.
    canvas.SetBackground(rgb(9, 9, 9));
    DrawBevelStyle(canvas, faceOf(ButtonFace::Pressed, true));
    ExpectRow(canvas, H - 2, 2, W - 3, rgb(220, 216, 208));
    ExpectRow(canvas, 1, 2, W - 3, rgb(191, 187, 179));
    // every pixel inside the soft-corner region is painted over, whatever the background was
    for (int y = 1; y < H - 1; ++y)
        EXPECT_TRUE(columnsIn(canvas, y, rgb(9, 9, 9)).empty()) << y;
    // On the top and bottom rows only column 0 may keep the background.
    EXPECT_EQ(columnsIn(canvas, 0, rgb(9, 9, 9)), (std::vector<int> {0}));
    EXPECT_EQ(columnsIn(canvas, H - 1, rgb(9, 9, 9)), (std::vector<int> {0}));
}

TEST_F(GradientStyles, StyleNineStripsFollowTheRoundedHalfHeight)
{
    // G = face - 15 in the normal state
    const OleColor G = rgb(197, 193, 185);
    const auto g = [](int r, int gr, int b) { return rgb(r, gr, b); };
    // Expected colours are named by their distance below G, e.g. 197 - 37 = 160.
    const OleColor minus37 = g(160, 156, 148);
    const OleColor minus32 = g(165, 161, 153);
    const OleColor minus53 = g(144, 140, 132);
    struct Case
    {
        int height;
        int h0, h1, h2, h3, h4, h5;
    };
    // h0 to h5 are the strip offsets checked below for each height. With height 20, column 2 turns
    // minus37 at row 8, minus32 at row 8 + 5 = 13 and back to G at row 14.
    const Case cases[] = {{33, 16, 16, 14, 14, 12, 12}, {20, 10, 9, 8, 7, 6, 5}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.height);
        PixelCanvas canvas(QSize(60, c.height));
        ButtonFace face = faceOf(ButtonFace::Normal, false, c.height);
        // Width 60 makes column 59 the last one, the right end of the capsule.
        face.width = 60;
        DrawCapsuleStyle(canvas, face);
        ExpectPixels(canvas,
            {
                {2, c.h2, minus37},
                {2, c.h2 + c.h5, minus32},
                {2, c.h2 + c.h5 + 1, G},
                {3, c.h3, minus53},
                {3, c.h3 + c.h3, minus32},
                {3, c.h3 + c.h3 + 1, G},
                {4, c.h4, minus37},
                {4, c.h4 + c.h1, minus32},
                {4, c.h4 + c.h1 + 1, G},
                {5, 2, g(234, 230, 222)},
                {5, c.h4, g(202, 198, 190)},
                {59, 0, White},
                {59, c.h0, g(133, 129, 121)},
                {59, c.h0 + c.h4, g(189, 185, 177)},
                {59, c.h0 + c.h4 + 1, G},
                {6, 3, White},
            });
    }
}

TEST_F(GradientStyles, StyleNineBaseColourFollowsTheState)
{
    const std::pair<int, OleColor> cases[] = {
        {ButtonFace::Normal, rgb(197, 193, 185)},
        {ButtonFace::Hot, rgb(213, 209, 201)},
        {ButtonFace::Pressed, rgb(236, 232, 224)},
        {ButtonFace::Disabled, rgb(227, 223, 215)},
    };
    for (const auto &[state, G] : cases) {
        SCOPED_TRACE(state);
        PixelCanvas canvas(QSize(W, H));
        DrawCapsuleStyle(canvas, faceOf(state));
        // column 1 keeps the background below the rims
        ExpectColumn(canvas, 1, 2, H - 4, G);
    }
}

TEST_F(GradientStyles, EveryStyleDrawsAtTheSmallestSizeInEveryState)
{
    // Styles 0 to 11, each as a toggle button both off and on, at the 20 by 20 minimum; switching
    // Enabled off and on drives each button through the disabled state and back.
    for (int style = 0; style <= 11; ++style) {
        for (const bool toggled : {false, true}) {
            SCOPED_TRACE(style);
            auto button = makeButton({{"Style", style}, {"ButtonType", 1}, {"Value", toggled}, {"Caption", "Go"}});
            button->SetEnabled(false);
            button->SetEnabled(true);
            // The canvas must keep the button's size and the window region must not come out
            // empty.
            EXPECT_EQ(button->canvas().size(), QSize(20, 20));
            EXPECT_FALSE(button->windowRegion().isEmpty());
        }
    }
}
