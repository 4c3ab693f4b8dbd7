/*
 * Tests the border code: BorderLines turns a style from 0 to 3, a size and four colour slots into
 * a list of BorderLine rings, and DrawBorderLines paints them through a QPainter or onto a
 * PixelCanvas. The colour helpers HslToRgb, RgbToHsl and TranslateSysColor are checked with worked
 * values, because the derived border colours are built from them. The fixture installs the classic
 * system colour table so system colours resolve to fixed numbers. Results are compared as pixelMap
 * letter grids or as whole images.
 */
#include "controls/cBorders/BorderDrawing.h"

#include "platform/draw/PixelCanvas.h"
#include "tests/controls/cBorders/BorderPixels.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace qel;
using bordertest::pixelMap;

namespace {

// Chosen to differ from every border colour used here, so unpainted pixels show as '.' in the
// grids.
constexpr OleColor Background = 0x123456;

class BorderDrawing : public ::testing::Test
{
protected:
    // With the classic table, system lookups give fixed values, such as 0x808080 for the button
    // shadow, which the expected colours below depend on.
    void SetUp() override { SysColors::setTable(SysColors::classicTable()); }
    // Passing std::nullopt undoes the table set in SetUp, so the classic colours don't carry over
    // into other tests.
    void TearDown() override { SysColors::setTable(std::nullopt); }
};

// Fills with Background before drawing, as drawnOnCanvas does with SetBackground, so the last test
// can compare the two images pixel for pixel.
QImage drawnByPainter(const std::vector<BorderLine> &lines, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(toQRgb(Background));
    QPainter painter(&image);
    DrawBorderLines(painter, lines);
    return image;
}

QImage drawnOnCanvas(const std::vector<BorderLine> &lines, QSize size)
{
    PixelCanvas canvas(size);
    canvas.SetBackground(Background);
    DrawBorderLines(canvas, lines);
    return canvas.Image();
}

} // namespace

// Hue runs from 0 to 100 per full turn, so a third of a turn is 33.3, and lightness and saturation
// run from 0 to 100; colours are read with red in the low byte. Grey at L=15 is 255*0.15=38.25,
// which rounds to 0x26. Out-of-range arguments clamp: L=130 gives white and L=-10 gives black.
TEST_F(BorderDrawing, HslToRgbGivesTheWorkedColoursAndClampsItsArguments)
{
    struct Case
    {
        float H, L, S;
        std::int32_t colour;
    };
    const Case cases[] = {
        {0, 100, 0, 0xFFFFFF},
        {0, 50, 100, 0x0000FF},
        {100.0f / 3, 50, 100, 0x00FF00},
        {200.0f / 3, 50, 100, 0xFF0000},
        {0, 15, 0, 0x262626}, // 38.25 rounds to 38
        {0, 85, 0, 0xD9D9D9}, // 216.75 rounds to 217
        {-20, 130, -5, 0xFFFFFF},
        {150, 50, 100, 0x0000FF}, // the hue clamps to 100, a full turn back to red
        {0, -10, 50, 0x000000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.H << " " << c.L << " " << c.S);
        EXPECT_EQ(HslToRgb(c.H, c.L, c.S), c.colour);
    }
}

// Checks the inverse of HslToRgb on the same worked colours; for 0x808080 the lightness is
// 128/255*100, which is 12800/255.
TEST_F(BorderDrawing, RgbToHslReadsTheThreeLowBytes)
{
    struct Case
    {
        std::int32_t colour;
        float H, L, S;
    };
    const Case cases[] = {
        {0xFFFFFF, 0, 100, 0},
        {0x0000FF, 0, 50, 100},
        {0x00FF00, 100.0f / 3, 50, 100},
        {0xFF0000, 200.0f / 3, 50, 100},
        {0xFF00FF, 250.0f / 3, 50, 100}, // red is the maximum and the hue goes negative first
        {0x808080, 0, 12800.0f / 255, 0},
        {0x00002A, 0, 2100.0f / 255, 100},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.colour);
        float H = -1, L = -1, S = -1;
        RgbToHsl(c.colour, H, L, S);
        EXPECT_NEAR(H, c.H, 1e-3);
        EXPECT_NEAR(L, c.L, 1e-3);
        EXPECT_NEAR(S, c.S, 1e-3);
    }
    // Round-trips uneven colours to check that the two conversions undo each other exactly after
    // rounding.
    for (const std::int32_t colour : {0x102030, 0xC08040, 0x00FF80, 0x7F7F7F}) {
        SCOPED_TRACE(colour);
        float H = 0, L = 0, S = 0;
        RgbToHsl(colour, H, L, S);
        EXPECT_EQ(HslToRgb(H, L, S), colour);
    }
}

// A negative value is a system colour reference whose low byte is the index into the table; -5 has
// low byte 251, which is no entry, so the result is 0. Non-negative values pass through unchanged.
TEST_F(BorderDrawing, TranslateSysColorResolvesNegativeValuesByTheirLowByte)
{
    EXPECT_EQ(TranslateSysColor(static_cast<std::int32_t>(systemColorRef(COLOR_BTNSHADOW))), 0x808080);
    EXPECT_EQ(TranslateSysColor(static_cast<std::int32_t>(systemColorRef(COLOR_INFOBK))), 0xE1FFFF);
    EXPECT_EQ(TranslateSysColor(0x00D88D43), 0x00D88D43);
    EXPECT_EQ(TranslateSysColor(-5), 0); // index 251 is no system colour
}

// Style 3 with every slot -1; the expected white, 0x262626 and 0xD9D9D9 are the zero-saturation
// HslToRgb results at lightness 100, 15 and 85 from the first test.
TEST_F(BorderDrawing, RaisedWithDerivedColoursIsWhiteOutsideTopLeftDarkGreyBottomRightLightGreyInside)
{
    const auto lines = BorderLines(3, QSize(6, 5), {-1, -1, -1, -1}, Background);
    EXPECT_EQ(pixelMap(drawnOnCanvas(lines, QSize(6, 5)),
                  {{White, 'W'}, {0x262626, 'D'}, {0xD9D9D9, 'L'}, {Background, '.'}}),
        (std::vector<std::string> {
            "WWWWWD",
            "WLLLWD",
            "WL..WD",
            "WWWWWD",
            "DDDDDD",
        }));
}

// The grid shows each slot's place: the outer ring puts slot 0 on the top and left and slot 1 on
// the bottom and right; the inner ring does the same with slots 2 and 3.
TEST_F(BorderDrawing, SunkenStylesDrawTheirLinesInTheirSlots)
{
    const BorderColours colours {0x0000AA, 0x00BB00, 0xCC0000, 0x0D0D0D};
    const std::map<OleColor, char> legend {
        {0x0000AA, 's'}, {0x00BB00, 'h'}, {0xCC0000, 'd'}, {0x0D0D0D, 'l'}, {Background, '.'}};
    EXPECT_EQ(pixelMap(drawnOnCanvas(BorderLines(2, QSize(5, 5), colours, Background), QSize(5, 5)), legend),
        (std::vector<std::string> {
            "ssssh",
            "sddlh",
            "sd.lh",
            "slllh",
            "hhhhh",
        }));
    // thin sunken: the outer ring only
    EXPECT_EQ(pixelMap(drawnOnCanvas(BorderLines(1, QSize(4, 3), colours, Background), QSize(4, 3)), legend),
        (std::vector<std::string> {
            "sssh",
            "s..h",
            "hhhh",
        }));
}

// -2 takes the system colour for a slot's role, and -1 derives it from the base colour's
// lightness. For the sunken case the dark line is the shadow's lightness 50.2 less 15. For the
// 0x101010 base, whose lightness is about 6.3, that subtraction falls below zero and clamps to
// black. -3 gives Background, and -4 repeats the previous line's colour, here Background again.
TEST_F(BorderDrawing, MarkersResolveThroughTheirSlotsRoles)
{
    // the base colour is the system button shadow, grey at lightness 50.2
    const OleColor shadow = 0x808080;
    struct Case
    {
        const char *name;
        int style;
        BorderColours colours;
        std::vector<OleColor> expected; // the colour of each line
    };
    const Case cases[] = {
        {"system colours of a sunken border", 2, {-2, -2, -2, -2}, {shadow, 0xFFFFFF, 0x404040, 0xC8D0D4}},
        {"derived colours of a sunken border", 2, {-2, -1, -1, -1},
            {shadow, 0xFFFFFF, OleColor(HslToRgb(0, 12800.0f / 255 - 15, 0)), 0xD9D9D9}},
        {"system colours of a raised border", 3, {-2, -2, -2, -2}, {0xFFFFFF, 0x404040, 0xC8D0D4, shadow}},
        {"a dark base has a black derived dark shadow", 3, {0x101010, -1, -1, -1}, {0xFFFFFF, 0, 0xD9D9D9, 0x101010}},
        {"surface background and the line before", 2, {0x0000FF, 0x00FF00, -3, -4},
            {0x0000FF, 0x00FF00, Background, Background}},
        {"system colour references", 2,
            {std::int32_t(systemColorRef(COLOR_HIGHLIGHT)), std::int32_t(systemColorRef(COLOR_INFOBK)), 0x010203,
                std::int32_t(systemColorRef(COLOR_WINDOW))},
            {0x6A240A, 0xE1FFFF, 0x010203, 0xFFFFFF}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<OleColor> colours;
        for (const BorderLine &line : BorderLines(c.style, QSize(8, 8), c.colours, Background))
            colours.push_back(line.colour);
        EXPECT_EQ(colours, c.expected);
    }
}

// The window frame colour is set to rgb(1, 2, 3) so that it differs from every other colour in the
// grid; both -1 and -2 in slot 0 must resolve to it.
TEST_F(BorderDrawing, AFlatBorderIsOneRingInTheShadowColourWhoseMarkersMeanTheWindowFrame)
{
    SysColorTable table = SysColors::classicTable();
    table[COLOR_WINDOWFRAME] = rgb(1, 2, 3);
    SysColors::setTable(table);
    for (const std::int32_t marker : {-1, -2}) {
        SCOPED_TRACE(marker);
        EXPECT_EQ(pixelMap(drawnOnCanvas(BorderLines(0, QSize(4, 3), {marker, 0, 0, 0}, Background), QSize(4, 3)),
                      {{rgb(1, 2, 3), 'f'}, {Background, '.'}}),
            (std::vector<std::string> {"ffff", "f..f", "ffff"}));
    }
    // A plain colour in slot 0 is used as it is, and the flat style yields exactly one line.
    const auto lines = BorderLines(0, QSize(3, 3), {0x00D88D43, 0, 0, 0}, Background);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines.front().colour, 0x00D88D43u);
}

// The colour slots can stay empty because no lines are built: style 4 and style -1 are out of
// range, and a width of 0 leaves nothing to frame.
TEST_F(BorderDrawing, AStyleOutsideZeroToThreeOrAnEmptyWindowHasNoLines)
{
    EXPECT_TRUE(BorderLines(4, QSize(5, 5), {}, Background).empty());
    EXPECT_TRUE(BorderLines(-1, QSize(5, 5), {}, Background).empty());
    EXPECT_TRUE(BorderLines(2, QSize(0, 5), {}, Background).empty());
}

TEST_F(BorderDrawing, ThePainterDrawsTheSamePixelsAsTheCanvasRules)
{
    const BorderColours colours {0x0000AA, 0x00BB00, 0xCC0000, 0x0D0D0D};
    // Covers every style at degenerate sizes such as 1x1 and 2x1, where rings overlap or collapse,
    // so both drawing paths must clip them the same way.
    for (int style = 0; style <= 3; ++style) {
        for (const QSize size :
            {QSize(1, 1), QSize(2, 1), QSize(1, 3), QSize(2, 2), QSize(3, 3), QSize(4, 7), QSize(17, 9)}) {
            SCOPED_TRACE(testing::Message() << "style " << style << " size " << size.width() << "x" << size.height());
            const auto lines = BorderLines(style, size, colours, Background);
            EXPECT_EQ(drawnByPainter(lines, size), drawnOnCanvas(lines, size));
        }
    }
    // Single frames drawn at their own rectangles, including a zero-width one, are checked against
    // the outline rule below.
    for (const QRect rect : {QRect(1, 1, 1, 1), QRect(1, 1, 3, 1), QRect(1, 1, 3, 4), QRect(0, 0, 0, 3)}) {
        SCOPED_TRACE(testing::Message() << rect.width() << "x" << rect.height());
        const std::vector<BorderLine> ring {FrameLine(rect, 0x0000AA)};
        const QImage canvas = drawnOnCanvas(ring, QSize(6, 6));
        EXPECT_EQ(drawnByPainter(ring, QSize(6, 6)), canvas);
        // a frame covers exactly the outline of its rectangle
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 6; ++x) {
                // The interior is the rectangle shrunk by one pixel on each side. For 1x1 and 3x1
                // it is invalid, so every pixel of the rectangle is outline. QRect(0, 0, 0, 3)
                // contains no pixel, so nothing may be painted.
                const QRect inside = rect.adjusted(1, 1, -1, -1);
                const bool outline = rect.contains(x, y) && !(inside.isValid() && inside.contains(x, y));
                EXPECT_EQ(canvas.pixel(x, y) == toQRgb(0x0000AA), outline) << x << "," << y;
            }
        }
    }
}
