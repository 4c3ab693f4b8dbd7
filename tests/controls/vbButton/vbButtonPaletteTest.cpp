/*
 * Checks ShiftColor's per-channel arithmetic against a table of worked cases, then checks how
 * buildPalette fills each vbButtonPalette entry from a vbButtonColourSet's scheme, look and
 * soft-bevel flag. Every palette case starts from coloursFor, so only the argument under test
 * differs. The expected system values come from the colour table the ClassicColours fixture
 * provides.
 */
#include "controls/vbButton/vbButtonPalette.h"

#include "platform/core/Colors.h"
#include "tests/platform/draw/PixelExpect.h"

#include <gtest/gtest.h>

using namespace qel;
using namespace qel::test;

namespace {

// blue 0x80, green 0x40, red 0x20: blue shifts differently with proportional blue
constexpr OleColor Navy = 0x804020;

// Navy has three distinct channels, so each shift shows per channel. The fore and mask colours are
// system references and the hot fore colour is pure red, so each scheme shows whether it resolves
// them through the system table and whether it uses the hot text colour at all.
vbButtonColourSet coloursFor(int scheme, int buttonType = 2, bool soft = false)
{
    vbButtonColourSet colours;
    colours.scheme = scheme;
    colours.buttonType = buttonType;
    colours.softBevel = soft;
    colours.backColor = Navy;
    colours.foreColor = systemColorRef(COLOR_BTNTEXT);
    colours.foreOver = 0x0000FF;
    colours.maskColor = systemColorRef(COLOR_HIGHLIGHT);
    colours.containerBack = 0x336699;
    colours.containerFore = 0x112233;
    return colours;
}

} // namespace

TEST(vbButtonShiftColor, ShiftsEachChannelAndClampsTowardTheAmount)
{
    struct Case
    {
        const char *name;
        OleColor colour;
        int amount;
        bool proportionalBlue;
        bool soft;
        OleColor expected;
    };
    // Navy's channels are red 0x20, green 0x40 and blue 0x80, from the low byte up. Shifting by
    // -32 takes red to 0 and green to 0x20, while proportional blue ends at 0x6B. Soft halves the
    // amount before anything else: 48 becomes 24, proportional blue moves by 128 * 24 / 192 = 16,
    // and the result is 0x905838.
    const Case cases[] = {
        {"lighter", Navy, 48, false, false, 0xB07050},
        {"lighter, blue by 128 * 48 / 192", Navy, 48, true, false, 0xA07050},
        {"darker, blue by -4096 / 192 truncated to -21", Navy, -32, true, false, 0x6B2000},
        {"darker floors at 0", 0x102030, -64, false, false, 0x000000},
        {"lighter caps at 255", 0xF0F0F0, 31, false, false, 0xFFFFFF},
        {"soft halves toward zero: -5 becomes -2", 0x808080, -5, false, true, 0x7E7E7E},
        {"soft halves -64 to -32", 0x808080, -64, false, true, 0x606060},
        {"soft and proportional", Navy, 48, true, true, 0x905838},
        {"no amount", Navy, 0, true, false, Navy},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ShiftColor(c.colour, c.amount, c.proportionalBlue, c.soft), c.expected);
    }
}

using vbButtonPaletteTest = ClassicColours;

TEST_F(vbButtonPaletteTest, SchemeOneTakesTheSystemButtonColours)
{
    // Scheme one takes the face, text and edges from the system table. Hot text is the plain text
    // colour, so foreOver's red is ignored.
    const vbButtonPalette p = buildPalette(coloursFor(vbButtonScheme::System));
    EXPECT_EQ(p.face, rgb(212, 208, 200));
    EXPECT_EQ(p.text, 0u);
    EXPECT_EQ(p.hotText, 0u);
    EXPECT_EQ(p.shadow, rgb(128, 128, 128));
    EXPECT_EQ(p.light, rgb(212, 208, 200));
    EXPECT_EQ(p.highlight, rgb(255, 255, 255));
    EXPECT_EQ(p.darkShadow, rgb(64, 64, 64));
    EXPECT_EQ(p.selectionFrame, rgb(10, 36, 106));
    // BlendColor(selection, 176): 176 + 79 * c / 255 per channel
    EXPECT_EQ(p.selectionFill, rgb(179, 187, 208));
    EXPECT_EQ(p.maskKey, rgb(10, 36, 106));
    EXPECT_EQ(p.tint, rgb(255, 255, 248));
}

TEST_F(vbButtonPaletteTest, SchemeTwoDerivesEveryEdgeFromTheBackColour)
{
    const vbButtonPalette p = buildPalette(coloursFor(vbButtonScheme::Custom));
    EXPECT_EQ(p.face, Navy);
    // Text 0 is the system button-text reference resolved through the fixture's table, while hot
    // text takes foreOver unchanged.
    EXPECT_EQ(p.text, 0u);
    EXPECT_EQ(p.hotText, 0x0000FFu);
    // Shadow, light, highlight and tint are Navy shifted by -64, 31, 47 and 48. At -64 red and
    // green hit the floor, which leaves shadow at 0x400000.
    EXPECT_EQ(p.shadow, 0x400000u);
    EXPECT_EQ(p.light, 0x9F5F3Fu);
    EXPECT_EQ(p.highlight, 0xAF6F4Fu);
    EXPECT_EQ(p.darkShadow, 0u);
    EXPECT_EQ(p.selectionFrame, 0u);
    EXPECT_EQ(p.selectionFill, Navy);
    EXPECT_EQ(p.tint, 0xB07050u);
}

TEST_F(vbButtonPaletteTest, SoftBevelHalvesThePaletteShifts)
{
    const vbButtonPalette p = buildPalette(coloursFor(vbButtonScheme::Custom, 2, true));
    // -64 halves to -32, leaving blue 0x60 and green 0x20. The tint shift of 48 halves to 24.
    EXPECT_EQ(p.shadow, 0x602000u);
    EXPECT_EQ(p.tint, ShiftColor(Navy, 24, false, false));
}

TEST_F(vbButtonPaletteTest, SchemeThreeIsTheFixedGreySetWhateverTheSystemShows)
{
    // Every system colour reads 0x123456, so any entry still resolved from the system table would
    // show it. Only maskKey does, because coloursFor gives the mask colour as a system highlight
    // reference.
    SysColorTable odd {};
    odd.fill(0x123456);
    SysColors::setTable(odd);
    const vbButtonPalette p = buildPalette(coloursFor(vbButtonScheme::Fixed));
    const vbButtonPalette expected {
        0xC0C0C0, 0, 0, 0x808080, 0xDFDFDF, 0xFFFFFF, 0, 0x800000, 0xD1ADAD, 0x123456, 0xF0F0F0};
    EXPECT_EQ(p, expected);
}

TEST_F(vbButtonPaletteTest, SchemeFourTakesTheContainerWindowsColours)
{
    const vbButtonPalette p = buildPalette(coloursFor(vbButtonScheme::Container));
    EXPECT_EQ(p.face, 0x336699u);
    EXPECT_EQ(p.text, 0x112233u);
    // Hot text is also the container's fore colour, not foreOver, and the edges are shifted from
    // the container's back colour.
    EXPECT_EQ(p.hotText, 0x112233u);
    EXPECT_EQ(p.shadow, ShiftColor(0x336699, -64, false, false));
    EXPECT_EQ(p.selectionFrame, rgb(10, 36, 106));
    EXPECT_EQ(p.selectionFill, rgb(179, 187, 208));
}

TEST_F(vbButtonPaletteTest, UnknownSchemesActAsSchemeOne)
{
    // 0, 5 and -1 lie outside the four named schemes, and each must build a palette equal to
    // scheme one's.
    for (const int scheme : {0, 5, -1}) {
        SCOPED_TRACE(scheme);
        EXPECT_EQ(buildPalette(coloursFor(scheme)), buildPalette(coloursFor(vbButtonScheme::System)));
    }
}

TEST_F(vbButtonPaletteTest, LookThreeTintsWithProportionalBlue)
{
    // Look 3 shifts blue in proportion to its value, so Navy's blue rises by 32 to 0xA0; look 4
    // raises it by the full 48.
    EXPECT_EQ(buildPalette(coloursFor(vbButtonScheme::Custom, 3)).tint, 0xA07050u);
    EXPECT_EQ(buildPalette(coloursFor(vbButtonScheme::Custom, 4)).tint, 0xB07050u);
}
