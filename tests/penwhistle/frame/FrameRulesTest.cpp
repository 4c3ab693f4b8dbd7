/*
 * Checks the frame's layout and caption rules as plain functions, each fed a table of cases. The
 * cases cover the caption with and without a maximized document, where the symbols stand, when the
 * symbol bar shows its arrows, where the position label goes, and how window list items are named.
 */
#include "penwhistle/frame/FrameRules.h"

#include <gtest/gtest.h>

using namespace penwhistle;

TEST(FrameRules, TheTitleNamesOnlyAMaximizedDocument)
{
    EXPECT_EQ(frameTitle(std::nullopt), QStringLiteral("Penwhistle"));
    EXPECT_EQ(frameTitle(QStringLiteral("untitled 2")), QStringLiteral("Penwhistle - [untitled 2]"));
}

TEST(FrameRules, SymbolsStandOneWidthApartAndNeverRightOfTheirRestingPlace)
{
    // When 600 is asked, 45 comes back, so a row asked to stand right of 45 is put back at 45;
    // -300 is kept as asked.
    const std::pair<int, int> cases[] = {{45, 45}, {600, 45}, {-300, -300}};
    for (const auto &[asked, first] : cases) {
        SCOPED_TRACE(asked);
        const std::vector<int> lefts = symbolLefts(asked);
        ASSERT_EQ(lefts.size(), std::size_t(SymbolCount));
        EXPECT_EQ(lefts.front(), first);
        EXPECT_EQ(lefts[1], first + SymbolWidth);
        EXPECT_EQ(lefts.back(), first + (SymbolCount - 1) * SymbolWidth);
    }
}

TEST(FrameRules, TheSymbolBarShowsArrowsOnlyWhenTheRowIsWiderThanTheFrame)
{
    struct Case
    {
        const char *name;
        int first;
        int last;
        int inner;
        SymbolBarFit fit;
    };
    const std::array<int, 2> resting = {9915, 10185};
    // The arrows sit 540 and 270 twips left of the inner width. In the third case the last symbol
    // ends at 7870 + 330 = 8200, so the row moves 9460 − 8200 = 1260 right, from −5000 to −3740,
    // and ends at the left arrow.
    const Case cases[] = {
        {"wide frame: back to rest, arrows gone", -300, 12570, 20000, {false, resting, SymbolFirstLeft}},
        {"narrow frame, row past the edge: arrows, row stays", 45, 12915, 10000, {true, {9460, 9730}, std::nullopt}},
        {"narrow frame, row short of the edge: pulled to the arrows", -5000, 7870, 10000, {true, {9460, 9730}, -3740}},
        {"row exactly as wide as the frame: arrows", 45, 12915, 13200, {true, {12660, 12930}, -540}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fitSymbolBar(c.first, c.last, resting, c.inner), c.fit);
    }
}

TEST(FrameRules, ThePositionLabelKeepsItsGapFromTheNoticeAndItsLeastLeft)
{
    // The left is the notice's right edge plus 300, but not less than 1740: 1441 gives 1741, while
    // 1440 and 0 both give 1740.
    const std::pair<int, int> cases[] = {{0, 1740}, {1440, 1740}, {1441, 1741}, {5000, 5300}};
    for (const auto &[noticeRight, left] : cases) {
        SCOPED_TRACE(noticeRight);
        EXPECT_EQ(positionLabelLeft(noticeRight), left);
    }
}

TEST(FrameRules, TheWindowListNumbersItsItemsAndKeepsAmpersandsVisible)
{
    // The number shown is the index plus one, and ampersands in the caption are doubled so they
    // show; past nine the number carries no ampersand.
    const std::tuple<int, const char *, const char *> cases[] = {
        {0, "untitled", "&1 untitled"},
        {8, "Tom & Jerry.rtf", "&9 Tom && Jerry.rtf"},
        {9, "tenth", "10 tenth"},
    };
    for (const auto &[index, caption, item] : cases) {
        SCOPED_TRACE(caption);
        EXPECT_EQ(windowListCaption(index, QString::fromUtf8(caption)), QString::fromUtf8(item));
    }
}
