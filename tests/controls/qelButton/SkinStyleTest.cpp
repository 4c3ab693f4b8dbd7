/*
 * Tests for the skin style's three looks: skinLookFor picks Normal, Highlight or Pressed from
 * state and focus, and DrawSkinNormal, DrawSkinHighlight and DrawSkinPressed paint fixed colours
 * that follow neither the system scheme nor the colour properties. drawn fills the canvas with
 * Unpainted before painting, so any pixel still holding it was never drawn; rowOf turns a row into
 * colours for whole-row comparisons. The last tests build real style-10 buttons and check the same
 * colours and the window region on the painted control.
 */
#include "controls/qelButton/ButtonFace.h"
#include "controls/qelButton/SkinLooks.h"
#include "controls/qelButton/SkinStylePainters.h"
#include "platform/draw/Regions.h"
#include "tests/controls/qelButton/ButtonFixture.h"

#include <gtest/gtest.h>
#include <vector>

using namespace qel;
using namespace qel::test;

namespace {

// A colour no look uses, painted first so that undrawn pixels show.
constexpr OleColor Unpainted = rgb(1, 2, 3);

// Paints one look at the given size over the marker colour; a look outside the three cases leaves
// the canvas entirely Unpainted.
PixelCanvas drawn(SkinLook look, int W, int H)
{
    PixelCanvas canvas(QSize(W, H));
    canvas.SetBackground(Unpainted);
    switch (look) {
    case SkinLook::Normal:
        DrawSkinNormal(canvas, W, H);
        break;
    case SkinLook::Highlight:
        DrawSkinHighlight(canvas, W, H);
        break;
    case SkinLook::Pressed:
        DrawSkinPressed(canvas, W, H);
        break;
    }
    return canvas;
}

// Reads pixels x0 to x1 of row y, both ends included.
std::vector<OleColor> rowOf(const PixelCanvas &canvas, int y, int x0, int x1)
{
    std::vector<OleColor> colours;
    for (int x = x0; x <= x1; ++x)
        colours.push_back(OleColor(canvas.GetPixel(x, y)));
    return colours;
}

} // namespace

using SkinStyle = ButtonTest;

TEST_F(SkinStyle, TheLookFollowsStateAndFocus)
{
    struct Case
    {
        int state;
        bool focus;
        SkinLook look;
    };
    // Pressed always gives Pressed; otherwise focus or hot gives Highlight, so even a disabled
    // button with focus is highlighted.
    const Case cases[] = {
        {ButtonFace::Normal, false, SkinLook::Normal},
        {ButtonFace::Normal, true, SkinLook::Highlight},
        {ButtonFace::Hot, false, SkinLook::Highlight},
        {ButtonFace::Hot, true, SkinLook::Highlight},
        {ButtonFace::Pressed, false, SkinLook::Pressed},
        {ButtonFace::Pressed, true, SkinLook::Pressed},
        {ButtonFace::Disabled, false, SkinLook::Normal},
        {ButtonFace::Disabled, true, SkinLook::Highlight},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.state << " " << c.focus);
        EXPECT_EQ(skinLookFor(c.state, c.focus), c.look);
    }
}

TEST_F(SkinStyle, BandsAndCentreCarryTheirFixedColours)
{
    const struct
    {
        SkinLook look;
        OleColor centre;
        OleColor leftColumn2;
        OleColor topRow0;
    } cases[] = {
        {SkinLook::Normal, rgb(232, 231, 234), rgb(153, 153, 153), rgb(106, 105, 103)},
        {SkinLook::Highlight, rgb(106, 166, 226), rgb(19, 46, 113), rgb(8, 6, 69)},
        {SkinLook::Pressed, rgb(106, 155, 204), rgb(23, 45, 99), rgb(10, 9, 60)},
    };
    // These shadow the fixture's W and H; 81 by 33 puts the centre pixel at (40, 16).
    constexpr int W = 81;
    constexpr int H = 33;
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.look));
        const PixelCanvas canvas = drawn(c.look, W, H);
        // The bands are checked away from the corners: eleven pixels from top and bottom,
        // seventeen from left and right.
        ExpectColumn(canvas, 2, 11, H - 11, c.leftColumn2);
        ExpectRow(canvas, 0, 17, W - 18, c.topRow0);
        ExpectPixels(canvas, {{18, 12, c.centre}, {W - 18, H - 12, c.centre}, {40, 16, c.centre}});
        // the right band's outermost column and the bottom band's last row
        ExpectColumn(canvas, W - 1, 11, H - 11, rgb(246, 246, 246));
        ExpectRow(canvas, H - 1, 17, W - 18, rgb(197, 197, 197));
    }
}

TEST_F(SkinStyle, TheTopLeftImagesHoldTheirTellingRows)
{
    const std::pair<SkinLook, std::vector<OleColor>> cases[] = {
        {SkinLook::Normal,
            {rgb(254, 254, 254), rgb(230, 230, 230), rgb(172, 172, 172), rgb(122, 122, 122), rgb(108, 108, 108),
                rgb(107, 107, 107), rgb(111, 111, 111), rgb(111, 111, 113), rgb(112, 112, 114), rgb(102, 104, 103),
                rgb(107, 109, 108)}},
        {SkinLook::Highlight,
            {rgb(254, 254, 254), rgb(229, 229, 230), rgb(165, 165, 169), rgb(94, 94, 108), rgb(41, 39, 72),
                rgb(12, 13, 55), rgb(6, 7, 55), rgb(5, 6, 54), rgb(6, 6, 58), rgb(7, 8, 65), rgb(7, 7, 69)}},
    };
    for (const auto &[look, row] : cases) {
        SCOPED_TRACE(int(look));
        const PixelCanvas canvas = drawn(look, 60, 30);
        // Pixels 6 to 16 of row 0 hold the look's own row, while pixels 0 to 5 must stay unpainted
        // outside the rounded corner.
        EXPECT_EQ(rowOf(canvas, 0, 6, 16), row);
        ExpectRow(canvas, 0, 0, 5, Unpainted);
    }
}

TEST_F(SkinStyle, TheShadowRowIsTheSameInEveryLook)
{
    constexpr int W = 60;
    constexpr int H = 30;
    const PixelCanvas normal = drawn(SkinLook::Normal, W, H);
    // Normal's bottom row is pinned at two pixels, and the other looks must match it pixel for
    // pixel.
    EXPECT_EQ(normal.GetPixel(5, H - 1), std::int64_t(rgb(252, 252, 252)));
    EXPECT_EQ(normal.GetPixel(16, H - 1), std::int64_t(rgb(197, 197, 197)));
    for (const SkinLook look : {SkinLook::Highlight, SkinLook::Pressed}) {
        const PixelCanvas other = drawn(look, W, H);
        EXPECT_EQ(rowOf(other, H - 1, 0, W - 1), rowOf(normal, H - 1, 0, W - 1));
    }
}

TEST_F(SkinStyle, CornerImagesPaintOnlyInsideTheWindowRegion)
{
    for (const auto &[W, H] : {std::pair {60, 30}, std::pair {81, 33}, std::pair {35, 23}}) {
        // Built for each size with roundRectRegion; every pixel outside it must still hold
        // Unpainted after any look is drawn.
        const QRegion region = roundRectRegion(0, 0, W + 1, H + 1, 18, 18, QSize(W, H));
        for (const SkinLook look : {SkinLook::Normal, SkinLook::Highlight, SkinLook::Pressed}) {
            SCOPED_TRACE(::testing::Message() << W << "x" << H << " look " << int(look));
            const PixelCanvas canvas = drawn(look, W, H);
            for (int y = 0; y < H; ++y) {
                for (int x = 0; x < W; ++x) {
                    if (!region.contains(QPoint(x, y))) {
                        EXPECT_EQ(canvas.GetPixel(x, y), std::int64_t(Unpainted)) << x << ", " << y;
                    }
                }
            }
            // the rounded ends: a dark outline inside the first light pixels of each middle row
            EXPECT_LT(greenOf(OleColor(canvas.GetPixel(2, H / 2))), 160);
            EXPECT_LT(greenOf(OleColor(canvas.GetPixel(W - 3, H / 2))), 170);
        }
    }
}

TEST_F(SkinStyle, ALowButtonShowsTheBottomBandOverTheSharedRows)
{
    constexpr int W = 60;
    constexpr int H = 20;
    const PixelCanvas canvas = drawn(SkinLook::Normal, W, H);
    // On a 20-pixel-high button, rows 8 to 11 across the middle show the bottom band's colours.
    ExpectRow(canvas, 9, 17, W - 18, rgb(233, 235, 232));
    ExpectRow(canvas, 10, 17, W - 18, rgb(239, 241, 238));
    ExpectRow(canvas, 11, 17, W - 18, rgb(242, 242, 242));
    ExpectRow(canvas, 8, 17, W - 18, rgb(225, 225, 225));
}

TEST_F(SkinStyle, ColourPropertiesLeaveTheSkinUnchanged)
{
    // Builds a fresh 81 by 33 button from the bag and returns its painted image.
    const auto image = [](const PropertyBag &bag) { return makeButton(bag, 81, 33)->canvas().Image(); };
    const QImage plain = image({{"Style", 10}, {"Caption", ""}});
    // A red back colour, or custom colours with a green back and a blue highlight, must give
    // exactly the plain image.
    EXPECT_EQ(image({{"Style", 10}, {"Caption", ""}, {"BackColor", int(rgb(255, 0, 0))}}), plain);
    EXPECT_EQ(image({{"Style", 10}, {"Caption", ""}, {"USeCustomColors", true}, {"BackColor", int(rgb(0, 255, 0))},
                  {"HighlightColor", int(rgb(0, 0, 255))}}),
        plain);
    const auto button = makeButton({{"Style", 10}, {"Caption", ""}}, 81, 33);
    // The painted control shows the same Normal centre colour as the painter test.
    EXPECT_EQ(button->canvas().GetPixel(40, 16), std::int64_t(rgb(232, 231, 234)));
}

TEST_F(SkinStyle, TheWindowRegionKeepsTheTellingRow)
{
    auto button = makeButton({{"Style", 10}}, 81, 33);
    const QRegion region = button->windowRegion();
    int first = 0;
    // Walks row 0 to its first column inside the region.
    while (first < 81 && !region.contains(QPoint(first, 0)))
        ++first;
    EXPECT_EQ(first, 6);
    // Column 6 holds the first value of the top-left image's row, so the region keeps that whole
    // row visible.
    EXPECT_EQ(button->canvas().GetPixel(6, 0), std::int64_t(rgb(254, 254, 254)));
}
