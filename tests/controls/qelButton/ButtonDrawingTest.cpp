/*
 * Tests the ButtonDrawing helpers on a 12 by 10 PixelCanvas filled with Marker, so every pixel a
 * helper leaves alone still reads Marker. The cases pin down which rows and columns each helper
 * includes or leaves out and how the gradients round their steps. They also check how DrawEdgeBox
 * rounds fractional coordinates and which etched-frame pixels get the corner colour or a blend.
 */
#include "controls/qelButton/ButtonDrawing.h"

#include "platform/draw/ColorMath.h"
#include "tests/platform/draw/PixelExpect.h"

#include <gtest/gtest.h>

using namespace qel;
using namespace qel::ButtonDrawing;
using namespace qel::test;

namespace {

constexpr OleColor Black = 0x000000;
constexpr OleColor Red = rgb(255, 0, 0);
constexpr OleColor Marker = rgb(1, 2, 3);

OleColor grey(int level)
{
    return rgb(level, level, level);
}

} // namespace

class ButtonDrawingTest : public ClassicColours
{
protected:
    PixelCanvas canvas {QSize(12, 10)};
    void SetUp() override
    {
        ClassicColours::SetUp();
        // Clear() returns every pixel to this colour, which the later Marker checks rely on.
        canvas.SetBackground(Marker);
    }
};

TEST_F(ButtonDrawingTest, GradientVPaintsRowsY0ToY0PlusNWithoutColumnX2)
{
    // Row i of n steps gets 255 * i / n rounded to the nearest level. For n = 4 that is 0, 63.75
    // -> 64, 127.5 -> 128, 191.25 -> 191 and 255. Columns 1 to 4 are painted, and column 5, x2, is
    // not.
    const std::pair<int, std::vector<int>> cases[] = {
        {2, {0, 128, 255}}, {4, {0, 64, 128, 191, 255}}, {0, {0}}, // no steps: the one row in the start colour
    };
    for (const auto &[n, levels] : cases) {
        SCOPED_TRACE(n);
        canvas.Clear();
        GradientV(canvas, Black, White, 1, 2, 5, n);
        for (int i = 0; i < int(levels.size()); ++i) {
            ExpectRow(canvas, 2 + i, 1, 4, grey(levels[i]));
            ExpectPixels(canvas, {{5, 2 + i, Marker}, {0, 2 + i, Marker}});
        }
        ExpectRow(canvas, 2 + int(levels.size()), 0, 11, Marker);
        ExpectRow(canvas, 1, 0, 11, Marker);
    }
}

TEST_F(ButtonDrawingTest, GradientVWithANegativeCountPaintsNothingAndEqualColoursStayFlat)
{
    // A negative count paints no row at all, so row 0 has no red column.
    GradientV(canvas, Red, White, 0, 0, 12, -1);
    EXPECT_TRUE(columnsIn(canvas, 0, Red).empty());
    GradientV(canvas, Red, Red, 0, 0, 12, 9);
    for (int y = 0; y < 10; ++y)
        ExpectRow(canvas, y, 0, 11, Red);
}

TEST_F(ButtonDrawingTest, GradientHPaintsColumnsX1ToX2WithoutRowY2)
{
    // Columns x1 = 2 to x2 = 6, both inclusive, take five levels in four steps. Rows 1 to 3 are
    // painted, and row 4, y2, is not.
    GradientH(canvas, Black, White, 2, 1, 6, 4);
    const int levels[] = {0, 64, 128, 191, 255};
    for (int i = 0; i < 5; ++i) {
        ExpectColumn(canvas, 2 + i, 1, 3, grey(levels[i]));
        ExpectPixels(canvas, {{2 + i, 4, Marker}});
    }
    ExpectColumn(canvas, 7, 0, 9, Marker);
    // a reversed column paints its start row only
    canvas.Clear();
    // y2 = 4 lies above y1 = 5, so only row 5 is painted, across columns 1 to 3.
    GradientH(canvas, Red, Red, 1, 5, 3, 4);
    ExpectRow(canvas, 5, 1, 3, Red);
    ExpectRow(canvas, 4, 0, 11, Marker);
}

TEST_F(ButtonDrawingTest, DrawBoxPaintsExactlyTheOuterRingAndFillBoxLeavesTheLastRowAndColumn)
{
    // DrawBox paints only the ring, with both corners inclusive. FillBox fills columns 0 to 10 and
    // rows 0 to 8, leaving out x = 11 and y = 9.
    DrawBox(canvas, 0, 0, 11, 9, Red);
    ExpectRow(canvas, 0, 0, 11, Red);
    ExpectRow(canvas, 9, 0, 11, Red);
    ExpectColumn(canvas, 0, 0, 9, Red);
    ExpectColumn(canvas, 11, 0, 9, Red);
    for (int y = 1; y < 9; ++y)
        ExpectRow(canvas, y, 1, 10, Marker);

    canvas.Clear();
    FillBox(canvas, 0, 0, 11, 9, Red);
    for (int y = 0; y < 9; ++y)
        ExpectRow(canvas, y, 0, 10, Red);
    ExpectRow(canvas, 9, 0, 11, Marker);
    ExpectColumn(canvas, 11, 0, 9, Marker);
}

TEST_F(ButtonDrawingTest, DrawEdgeBoxRoundsItsRectangleHalfToEven)
{
    // (0.5, 0.5, 0.5 + 10, 0.5 + 8.5) becomes (0, 0, 10, 9)
    DrawEdgeBox(canvas, 0.5f, 0.5f, 10.0f, 8.5f, Edge::BDR_RAISEDINNER, Edge::BF_RECT);
    // BDR_RAISEDINNER puts the highlight along the top and the shadow along right column 9 and
    // bottom row 8. Column 10, beyond the rounded right edge, stays Marker.
    ExpectRow(canvas, 0, 0, 8, SysColors::Get(COLOR_BTNHIGHLIGHT));
    ExpectColumn(canvas, 9, 0, 8, SysColors::Get(COLOR_BTNSHADOW));
    ExpectRow(canvas, 8, 0, 9, SysColors::Get(COLOR_BTNSHADOW));
    ExpectColumn(canvas, 10, 0, 9, Marker);
}

TEST_F(ButtonDrawingTest, TheEtchedFrameHasTwoCornerAndTwoBlendedPixels)
{
    const OleColor outer = grey(128);
    const OleColor inner = White;
    DrawEtchedFrame(canvas, 0, 0, 11, 9, outer, inner, Red);
    const OleColor blended = ColorMath::AverageColor(inner, outer);
    // Corners (0, 9) and (11, 0) take the third colour. (1, 8) and (10, 1) take the average of the
    // inner and outer colours.
    ExpectPixels(canvas,
        {{0, 9, Red}, {11, 0, Red}, {1, 8, blended}, {10, 1, blended}, {0, 0, outer}, {10, 8, outer}, {1, 1, inner},
            {9, 0, outer}, {0, 8, outer}, {11, 9, inner}});
}
