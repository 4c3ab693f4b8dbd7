/*
 * Checks the colour arithmetic on packed colour values, with the fixture's classic table behind
 * each system colour reference.
 */
#include "platform/draw/ColorMath.h"

#include "tests/platform/draw/PixelExpect.h"

#include <gtest/gtest.h>

using namespace qel;
using namespace qel::ColorMath;

using ColorMathTest = qel::test::ClassicColours;

TEST_F(ColorMathTest, BlendColorMovesEachChannelTowardWhite)
{
    struct Case
    {
        OleColor colour;
        int amount;
        OleColor expected;
    };
    // The cases agree with adding (255 - c) × amount / 255 to each channel and dropping the
    // fraction: 236 + 19 × 32 / 255 = 238.4 gives 238.
    const Case cases[] = {
        {0x000000, 128, 0x808080},
        {rgb(236, 233, 216), 32, rgb(238, 235, 220)},
        {rgb(49, 106, 197), 176, rgb(191, 208, 237)},
        {0xFFFFFF, 32, 0xFFFFFF},
        {rgb(12, 200, 77), 0, rgb(12, 200, 77)},
        {rgb(12, 200, 77), 255, 0xFFFFFF},
        // only the three low bytes are read
        {0x7F000000u | rgb(1, 2, 3), 0, rgb(1, 2, 3)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.colour);
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(BlendColor(c.colour, c.amount), c.expected);
        std::uint32_t out = 0;
        // The overload that writes to an out parameter must give the same value as the one that
        // returns it.
        BlendColor(c.colour, c.amount, out);
        EXPECT_EQ(out, c.expected);
    }
}

TEST_F(ColorMathTest, AverageColorRoundsHalvesToEven)
{
    // Each channel's mean is rounded half to even: 1.5 to 2, 2.5 to 2, 3.5 to 4.
    EXPECT_EQ(AverageColor(rgb(1, 2, 3), rgb(2, 3, 4)), rgb(2, 2, 4));
    EXPECT_EQ(AverageColor(rgb(128, 128, 128), rgb(212, 208, 200)), rgb(170, 168, 164));
}

TEST_F(ColorMathTest, OffsetColorClampsEachChannelAfterEachStep)
{
    // 250 + 15 stops at 255 and 10 - 15 at 0; the last case shows the high byte is dropped before
    // the sum.
    EXPECT_EQ(OffsetColor(rgb(250, 10, 128), 15), rgb(255, 25, 143));
    EXPECT_EQ(OffsetColor(rgb(250, 10, 128), -15), rgb(235, 0, 113));
    // clamped at 255 first, so the second step starts from 255
    EXPECT_EQ(OffsetColor(OffsetColor(rgb(250, 0, 0), 15), -15), rgb(240, 0, 0));
    EXPECT_EQ(OffsetColor(0xFF000000u | rgb(1, 2, 3), 1), rgb(2, 3, 4));
}

TEST_F(ColorMathTest, ToRgbTranslatesSystemReferencesAndFailsOnOthers)
{
    // System references resolve through the table, as BTNFACE to 212, 208, 200; an index such as
    // 200, or a high byte that is neither 0 nor 0x80, gives -1.
    const std::pair<std::uint32_t, std::int32_t> cases[] = {
        {rgb(1, 2, 3), std::int32_t(rgb(1, 2, 3))},
        {systemColorRef(COLOR_BTNFACE), std::int32_t(rgb(212, 208, 200))},
        {systemColorRef(COLOR_GRAYTEXT), std::int32_t(rgb(128, 128, 128))},
        {0x80000000u | 200u, -1},
        {0x40FFFFFFu, -1},
    };
    for (const auto &[in, out] : cases) {
        SCOPED_TRACE(in);
        EXPECT_EQ(ColorMath::ToRGB(in), out);
    }
}
