/*
 * Checks which pixels `polygonRegion` and `roundRectRegion` keep on a canvas of a given size,
 * reading each row back as spans of kept columns. The polygon cases pin the rule that a pixel
 * stays when its top-left corner is inside the shape, with points on left edges counting as
 * inside. The round-rectangle case pins the rule that a pixel stays when its centre lies within
 * the corner ellipses.
 */
#include "platform/draw/Regions.h"

#include <QString>
#include <gtest/gtest.h>

using namespace qel;

namespace {

// The kept columns of a row as "a..b" spans, e.g. "1..18".
QString rowSpans(const QRegion &region, int y, int width)
{
    QStringList spans;
    int x = 0;
    // Skips columns outside the region, then walks one run of kept columns. At the end of the run
    // x is one past it, so the span closes at x - 1. A row kept from 3 to 17 gives "3..17", and a
    // row with nothing kept gives an empty string.
    while (x < width) {
        if (!region.contains(QPoint(x, y))) {
            ++x;
            continue;
        }
        const int start = x;
        while (x < width && region.contains(QPoint(x, y)))
            ++x;
        spans << QStringLiteral("%1..%2").arg(start).arg(x - 1);
    }
    return spans.join(QLatin1Char(' '));
}

} // namespace

TEST(Regions, PolygonsKeepPixelsWhoseTopLeftCornerIsInsideLeftEdgesIncluded)
{
    const int W = 20;
    const int H = 20;
    // the soft corners: only the four outermost corner pixels go
    const QRegion soft = polygonRegion(
        QPolygon({{0, 1}, {1, 0}, {W - 1, 0}, {W, 1}, {W, H - 2}, {W - 2, H}, {2, H}, {0, H - 2}}), QSize(W, H));
    // Row 0 keeps column 1 because its corner (1, 0) is a vertex on the left slanted edge from (0,
    // 1). It drops column 19 because (19, 0) lies on the right slanted edge to (20, 1).
    EXPECT_EQ(rowSpans(soft, 0, W), QStringLiteral("1..18"));
    for (int y = 1; y <= 18; ++y)
        EXPECT_EQ(rowSpans(soft, y, W), QStringLiteral("0..19")) << y;
    EXPECT_EQ(rowSpans(soft, 19, W), QStringLiteral("1..18"));

    const QRegion cut = polygonRegion(
        QPolygon({{0, 2}, {2, 0}, {W - 3, 0}, {W, 3}, {W, H - 3}, {W - 3, H}, {4, H}, {0, H - 4}}), QSize(W, H));
    const std::pair<int, const char *> rows[] = {
        {0, "2..16"},
        {1, "1..17"},
        {2, "0..18"},
        {3, "0..19"},
        {16, "0..19"},
        {17, "1..19"},
        {18, "2..18"},
        {19, "3..17"},
    };
    // For row 19, the left edge from (4, 20) to (0, 16) passes x = 3 at y = 19, so column 3 is the
    // first kept. The right edge from (20, 17) to (17, 20) passes x = 18 there, and as a right
    // edge it is left out, so the span ends at 17.
    for (const auto &[y, spans] : rows)
        EXPECT_EQ(rowSpans(cut, y, W), QString::fromLatin1(spans)) << y;
}

TEST(Regions, RoundRectanglesKeepPixelCentresInsideTheCornerEllipses)
{
    const int W = 40;
    const int H = 30;
    const QRegion round = roundRectRegion(0, 0, W + 1, H + 1, 18, 18, QSize(W, H));
    // the corner ellipses leave columns 0..5 of row 0 outside
    EXPECT_EQ(rowSpans(round, 0, W), QStringLiteral("6..34"));
    EXPECT_EQ(rowSpans(round, 9, W), QStringLiteral("0..39"));
    // The rectangle reaches 31 while the canvas stops at 30, so the bottom row sits deeper inside
    // its corner ellipses than row 0 does. It therefore keeps more columns: 4..36 against 6..34.
    EXPECT_EQ(rowSpans(round, H - 1, W), QStringLiteral("4..36"));
}

TEST(Regions, DegeneratePolygonsKeepNothing)
{
    // Two points enclose no area, and three points on one line enclose none either, so both
    // regions come back empty.
    EXPECT_TRUE(polygonRegion(QPolygon({{0, 0}, {5, 5}}), QSize(10, 10)).isEmpty());
    EXPECT_TRUE(polygonRegion(QPolygon({{0, 0}, {5, 0}, {9, 0}}), QSize(10, 10)).isEmpty());
}
