/*
 * Checks rounding, twip conversion and string helpers that keep Visual Basic's rules: halves round
 * to even, trimming touches spaces alone, and Val reads as much of a leading number as it can.
 */
#include "platform/core/Twips.h"
#include "platform/core/VbRound.h"
#include "platform/core/VbText.h"

#include <gtest/gtest.h>

using namespace qel;

TEST(VbRound, HalvesGoToEven)
{
    // Halves go to the even neighbour, 2.5 to 2 and -1.5 to -2; other values go to the nearest
    // whole number.
    const std::pair<double, int> cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-1.5, -2}, {-0.5, 0}, {2.6, 3}, {7.0, 7}};
    for (const auto &[in, out] : cases) {
        SCOPED_TRACE(in);
        EXPECT_EQ(vbRound(in), out);
    }
}

TEST(Twips, ConvertAtFifteenTwipsPerPixelRoundingHalvesToEven)
{
    EXPECT_EQ(twipsToPixels(15060), 1004);
    EXPECT_EQ(twipsToPixels(8550), 570);
    EXPECT_EQ(twipsToPixels(22.5), 2); // 1.5 px rounds to even
    EXPECT_EQ(twipsToPixels(37.5), 2); // 2.5 px rounds to even
    // Each field is divided by 15 and rounded: 12720 to 848, 2295 to 153, 7335 to 489.
    EXPECT_EQ((TwipsRect {12720, 0, 2295, 7335}.toPixels()), QRect(848, 0, 153, 489));
}

TEST(VbText, TrimRemovesSpacesOnlyNotTabsOrLineEnds)
{
    EXPECT_EQ(Trim(QStringLiteral("  book  ")), QStringLiteral("book"));
    EXPECT_EQ(Trim(QStringLiteral("\tbook\n")), QStringLiteral("\tbook\n"));
    EXPECT_EQ(LTrim(QStringLiteral("  a ")), QStringLiteral("a "));
    EXPECT_EQ(RTrim(QStringLiteral("  a ")), QStringLiteral("  a"));
    EXPECT_EQ(Trim(QStringLiteral("   ")), QString());
    const QString text = QStringLiteral("  a b ");
    EXPECT_EQ(TrimmedView(text), QStringLiteral("a b"));
    EXPECT_EQ(TrimmedView(text).data(), text.data() + 2); // a view into the text, not a copy
    EXPECT_TRUE(TrimmedView(QStringLiteral("  ")).isEmpty());
}

TEST(VbText, ValReadsTheLeadingNumberLikeVb)
{
    // Spaces inside the number are skipped ("1 2 3" is 123), D marks an exponent like E, &H and &O
    // read hex and octal with &HFFFF taken as the 16-bit -1, and reading stops at the first
    // character that cannot continue, as the comma in "3,5".
    const std::pair<const char *, double> cases[] = {
        {"12", 12},         {"  12abc", 12},   {"1 2 3", 123},    {"-3.5", -3.5},  {".5", 0.5},
        {"abc", 0},         {"", 0},           {"1e3", 1000},     {"2D2", 200},    {"1e", 1},
        {"&H10", 16},       {"&HFFFF", -1},    {"&O17", 15},      {"&HZZ", 0},     {"1.2.3", 1.2},
        {"\t7\n", 7},       {"+4", 4},         {"-", 0},          {"3,5", 3},
    };
    for (const auto &[in, out] : cases) {
        SCOPED_TRACE(in);
        EXPECT_DOUBLE_EQ(Val(QString::fromLatin1(in)), out);
    }
}

TEST(VbText, LabelCaptionShowsOneAmpersandForTwo)
{
    EXPECT_EQ(labelCaption(QStringLiteral("ABBREVIATIONS && ACRONYMS")), QStringLiteral("ABBREVIATIONS & ACRONYMS"));
    EXPECT_EQ(labelCaption(QStringLiteral("- Bug && suggestion?")), QStringLiteral("- Bug & suggestion?"));
}
