/*
 * Tests the free layout functions behind vbButton without any widget: the access key of a caption,
 * the clipping region of each look, the focus rectangle, where the picture goes and how the
 * caption is measured and centred. Each test runs a table of inputs against expected results, with
 * SCOPED_TRACE naming the failing row.
 */
#include "controls/vbButton/vbButtonLayout.h"

#include "tests/support/QtPrinters.h"

#include <QApplication>
#include <QFont>
#include <gtest/gtest.h>

using namespace qel;

// Doubled ampersands are skipped in pairs and a trailing ampersand yields nothing: "&&&x" gives
// "x", while "&&x&" gives "". The result is lowercase.
TEST(vbButtonAccessKey, TheCharacterAfterTheFirstSingleAmpersand)
{
    const std::pair<const char *, const char *> cases[] = {
        {"&Open", "o"},
        {"Save && Exit", ""},
        {"Save && E&xit", "x"},
        {"a&&b&&c", ""},
        {"x&", ""},
        {"&", ""},
        {"Plain", ""},
        {"Go &Back", "b"},
        {"&&&x", "x"},
        {"&&x&", ""},
    };
    for (const auto &[caption, key] : cases) {
        SCOPED_TRACE(caption);
        EXPECT_EQ(accessKeyOf(QString::fromLatin1(caption)), QString::fromLatin1(key));
    }
}

namespace {

// Draws the region as rows of '#' (kept) and '.' (cut), so a mismatch shows the whole shape at
// once.
QString kept(const QRegion &region, QSize size)
{
    QString rows;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            rows += region.contains(QPoint(x, y)) ? QLatin1Char('#') : QLatin1Char('.');
        rows += QLatin1Char('\n');
    }
    return rows;
}

} // namespace

// On a 6 by 4 button, looks 1 and 14 cut one pixel at each corner; look 5 cuts only the top-right
// and bottom-left corners; looks 3 and 4 cut two pixels at each end of the top and bottom rows and
// one on the rows between; look 2 and an unknown look keep the whole rectangle.
TEST(vbButtonRegion, EachLookCutsItsCornerPixels)
{
    const QSize size(6, 4);
    const std::pair<int, const char *> cases[] = {
        {1, ".####.\n######\n######\n.####.\n"},
        {14, ".####.\n######\n######\n.####.\n"},
        {5, "#####.\n######\n######\n.#####\n"},
        {3, "..##..\n.####.\n.####.\n..##..\n"},
        {4, "..##..\n.####.\n.####.\n..##..\n"},
        {2, "######\n######\n######\n######\n"},
        {99, "######\n######\n######\n######\n"},
    };
    for (const auto &[look, shape] : cases) {
        SCOPED_TRACE(look);
        EXPECT_EQ(kept(makeRegion(look, size), size), QString::fromLatin1(shape));
    }
}

// On 40 by 20, the centre and the midpoints of the top and left edges lie inside, while the
// corners and (3,2) lie outside.
TEST(vbButtonRegion, LookThirteenIsTheInscribedEllipse)
{
    const QRegion region = makeRegion(13, QSize(40, 20));
    EXPECT_TRUE(region.contains(QPoint(20, 10)));
    EXPECT_TRUE(region.contains(QPoint(20, 0)));
    EXPECT_TRUE(region.contains(QPoint(0, 10)));
    EXPECT_FALSE(region.contains(QPoint(0, 0)));
    EXPECT_FALSE(region.contains(QPoint(39, 19)));
    EXPECT_FALSE(region.contains(QPoint(3, 2)));
}

// Most looks, and unknown ones, inset the focus rectangle by 4 on every side; looks 7 and 13 by 3.
// Look 14 moves only the left and top edges inward to 6 and keeps the right and bottom at 35 and
// 15.
TEST(vbButtonFocusRect, InsetDependsOnTheLook)
{
    const QSize size(40, 20);
    const std::pair<int, QRect> cases[] = {
        {1, QRect(4, 4, 32, 12)},
        {6, QRect(4, 4, 32, 12)},
        {7, QRect(3, 3, 34, 14)},
        {13, QRect(3, 3, 34, 14)},
        {14, QRect(6, 6, 30, 10)},
        {0, QRect(4, 4, 32, 12)},
        {15, QRect(4, 4, 32, 12)},
    };
    for (const auto &[look, rect] : cases) {
        SCOPED_TRACE(look);
        EXPECT_EQ(focusRectFor(look, size), rect);
    }
}

// The caption box spans 30..60 across and 9..22 down. Left puts the picture 4 before it at x = 30
// - 16 - 4 = 10, Right 4 after it at 64, Above 2 above it at y = 9 - 12 - 2 = -5, Below 2 under it
// at 24; the other coordinate is centred, x = (87 - 16) / 2 = 35 and y = (32 - 12) / 2 = 10.
TEST(vbButtonPicturePlace, BesideAboveOrBelowTheCaptionOrCentred)
{
    const QSize client(87, 32);
    const QSize picture(16, 12);
    const TextBox caption {30, 9, 60, 22};
    const QPoint previous(-7, -7);
    struct Case
    {
        const char *name;
        int placement;
        const char *text;
        bool hasPicture;
        QPoint expected;
    };
    const Case cases[] = {
        {"left", PicturePlacement::Left, "Go", true, {30 - 16 - 4, 10}},
        {"right", PicturePlacement::Right, "Go", true, {64, 10}},
        {"above", PicturePlacement::Above, "Go", true, {35, 9 - 12 - 2}},
        {"below", PicturePlacement::Below, "Go", true, {35, 24}},
        {"behind", PicturePlacement::Behind, "Go", true, {35, 10}},
        {"a caption of only spaces", PicturePlacement::Left, "   ", true, {35, 10}},
        {"unknown placement beside a caption", 7, "Go", true, previous},
        {"unknown placement without a caption", 7, "", true, {35, 10}},
        {"no picture", PicturePlacement::Left, "Go", false, previous},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            placePicture(client, picture, c.placement, QString::fromLatin1(c.text), caption, c.hasPicture, previous),
            c.expected);
    }
}

// The caption is measured in a box starting at (1,1), pushed right by the 16-pixel picture for
// Left (17) and down by its 20-pixel height for Above (21). It is then centred in what is left;
// for Right and Below the picture and its 4-pixel gap also come off the room. For example, Left
// with tw = 14 gives dx = (120 - 31) / 2 = 44.
TEST(vbButtonCaptionLayout, TheCaptionIsCentredInTheRoomThePictureLeaves)
{
    const QSize client(120, 60);
    const QSize picture(16, 20);
    const QFont font = QApplication::font();
    struct Case
    {
        int placement;
        // the measuring box's left and top; where the room starts
        int left;
        int top;
    };
    const Case cases[] = {{PicturePlacement::Left, 17, 1}, {PicturePlacement::Right, 1, 1},
        {PicturePlacement::Above, 1, 21}, {PicturePlacement::Below, 1, 1}, {PicturePlacement::Behind, 1, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.placement);
        const CaptionLayout layout = layOutCaption(client, picture, c.placement, QStringLiteral("Go"), font, {});
        const int tw = layout.textWidth;
        const int th = layout.textHeight;
        EXPECT_GT(tw, 0);
        EXPECT_GT(th, 0);
        int dx = (120 - (c.left + tw)) / 2;
        int dy = (60 - (c.top + th)) / 2;
        if (c.placement == PicturePlacement::Right)
            dx = (120 - (c.left + tw) - 16 - 4) / 2;
        if (c.placement == PicturePlacement::Below)
            dy = (60 - (c.top + th) - 20 - 4) / 2;
        EXPECT_EQ(layout.caption, (TextBox {c.left + dx, c.top + dy, c.left + dx + tw, c.top + dy + th}));
        // The pressed caption is the same box moved one pixel right and down.
        EXPECT_EQ(layout.pressed, layout.caption.moved(1, 1));
    }
}

// A 60-pixel-wide room cannot fit "Open Open Open" on one line, so it wraps to at least two lines.
TEST(vbButtonCaptionLayout, ACaptionWiderThanTheRoomWrapsAtWords)
{
    const QFont font = QApplication::font();
    const CaptionLayout one = layOutCaption({200, 80}, {}, PicturePlacement::Left, QStringLiteral("Open"), font, {});
    const CaptionLayout two
        = layOutCaption({60, 80}, {}, PicturePlacement::Left, QStringLiteral("Open Open Open"), font, {});
    EXPECT_GE(two.textHeight, 2 * one.textHeight);
    // the ampersand takes no room
    const CaptionLayout prefixed
        = layOutCaption({200, 80}, {}, PicturePlacement::Left, QStringLiteral("&Open"), font, {});
    EXPECT_EQ(prefixed.textWidth, one.textWidth);
}

// Placement 9 is unknown, so the caption is measured from the previous box's top-left corner (5,6)
// and is not moved to a centre.
TEST(vbButtonCaptionLayout, AnUnknownPlacementMeasuresInThePreviousBoxAndStays)
{
    const TextBox previous {5, 6, 70, 30};
    const CaptionLayout layout = layOutCaption({120, 60}, {}, 9, QStringLiteral("Go"), QApplication::font(), previous);
    EXPECT_EQ(layout.caption.left, 5);
    EXPECT_EQ(layout.caption.top, 6);
    EXPECT_EQ(layout.pressed, layout.caption.moved(1, 1));
}
