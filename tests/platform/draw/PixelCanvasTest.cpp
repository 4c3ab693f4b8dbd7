/*
 * Checks PixelCanvas by reading its pixels back after each drawing call. Lines and fills leave out
 * their far edge, pixels outside the canvas read as -1 and take no writes, and the background is
 * kept for clearing and resizing. Edges, pictures, painter drawing and XORed focus frames land on
 * the same image, and text runs also go to a sink when one is set.
 */
#include "platform/draw/PixelCanvas.h"

#include "platform/draw/Picture.h"
#include "tests/platform/draw/PixelExpect.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace qel;
using namespace qel::test;

namespace {

constexpr OleColor Red = rgb(255, 0, 0);

// The points of the canvas painted in the colour, row by row.
std::vector<QPoint> painted(const PixelCanvas &canvas, OleColor colour)
{
    // The order matches the tests' own sort of their expectations, by y and then by x.
    std::vector<QPoint> points;
    for (int y = 0; y < canvas.size().height(); ++y) {
        for (int x = 0; x < canvas.size().width(); ++x) {
            if (canvas.GetPixel(x, y) == std::int64_t(colour))
                points.push_back({x, y});
        }
    }
    return points;
}

} // namespace

class PixelCanvasTest : public ClassicColours
{
protected:
    // Ten by ten pixels, filled with white before each test, once the classic colours are set up.
    PixelCanvas canvas {QSize(10, 10)};
    void SetUp() override
    {
        ClassicColours::SetUp();
        canvas.SetBackground(White);
    }
};

TEST_F(PixelCanvasTest, ALineLeavesOutItsEndPointWhicheverWayItRuns)
{
    struct Case
    {
        const char *name;
        QPoint from;
        QPoint to;
        std::vector<QPoint> pixels;
    };
    // The start point is drawn and the end point is not, whichever way the line runs: left to
    // right covers x 2 to 5, right to left x 6 down to 3, and a line of zero length draws nothing.
    const Case cases[] = {
        {"left to right", {2, 5}, {6, 5}, {{2, 5}, {3, 5}, {4, 5}, {5, 5}}},
        {"right to left", {6, 5}, {2, 5}, {{3, 5}, {4, 5}, {5, 5}, {6, 5}}},
        {"one pixel down", {3, 2}, {3, 3}, {{3, 2}}},
        {"upwards", {1, 4}, {1, 1}, {{1, 2}, {1, 3}, {1, 4}}},
        {"diagonal", {6, 9}, {9, 6}, {{7, 8}, {6, 9}, {8, 7}}},
        {"zero length", {4, 4}, {4, 4}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        canvas.Clear();
        canvas.PlotLine(c.from.x(), c.from.y(), c.to.x(), c.to.y(), Red);
        auto expected = c.pixels;
        std::sort(expected.begin(), expected.end(),
            [](QPoint a, QPoint b) { return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x(); });
        EXPECT_EQ(painted(canvas, Red), expected);
    }
}

TEST_F(PixelCanvasTest, TheCurrentPositionCarriesOverBetweenLines)
{
    canvas.MoveTo(1, 1);
    canvas.LineTo(4, 1, Red);
    canvas.LineTo(4, 3, Red);
    // Each LineTo starts where the last one ended and leaves out its own end, so (4,1), left out
    // by the first line, is drawn by the second, and (4,3) not at all.
    EXPECT_EQ(painted(canvas, Red), (std::vector<QPoint> {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {4, 2}}));
}

TEST_F(PixelCanvasTest, FillsAreHalfOpenAndClipped)
{
    // Arguments are left, top, right and bottom, with right and bottom excluded: 2,3 to 4,5 fills
    // x 2-3 on rows 3-4, four pixels.
    canvas.FillRect(2, 3, 4, 5, Red);
    EXPECT_EQ(painted(canvas, Red), (std::vector<QPoint> {{2, 3}, {3, 3}, {2, 4}, {3, 4}}));
    canvas.Clear();
    canvas.FillRect(5, 5, 5, 9, Red); // empty: right equals left
    canvas.FillRect(5, 5, 3, 9, Red); // empty: right before left
    EXPECT_TRUE(painted(canvas, Red).empty());
    // Clipped to the canvas, only row 0 is in reach: its ten pixels.
    canvas.FillRect(-5, -5, 100, 1, Red);
    EXPECT_EQ(painted(canvas, Red).size(), 10u);
}

TEST_F(PixelCanvasTest, PixelsOutsideReadAsMinusOneAndWritesThereAreDropped)
{
    canvas.SetPixel(-1, 0, Red);
    canvas.SetPixel(10, 0, Red);
    EXPECT_TRUE(painted(canvas, Red).empty());
    EXPECT_EQ(canvas.GetPixel(-1, 0), -1);
    EXPECT_EQ(canvas.GetPixel(0, 10), -1);
    // The high byte of a written colour is dropped, so the pixel reads back as plain red.
    canvas.SetPixel(9, 9, 0xAB000000u | Red);
    EXPECT_EQ(canvas.GetPixel(9, 9), std::int64_t(Red));
}

TEST_F(PixelCanvasTest, BackgroundIsRememberedAndRefillsOnClear)
{
    canvas.SetBackground(Red);
    EXPECT_EQ(canvas.Background(), Red);
    canvas.SetPixel(3, 3, White);
    canvas.Clear();
    EXPECT_EQ(painted(canvas, Red).size(), 100u);
    // Resizing fills with the remembered background too: 4 × 3 gives 12 red pixels.
    canvas.Resize(QSize(4, 3));
    EXPECT_EQ(painted(canvas, Red).size(), 12u);
}

TEST_F(PixelCanvasTest, EdgesUseTheThreeDColoursAndTheDarkSideOwnsTwoCorners)
{
    const OleColor light = SysColors::Get(COLOR_3DLIGHT);
    const OleColor dark = SysColors::Get(COLOR_3DDKSHADOW);
    const OleColor highlight = SysColors::Get(COLOR_BTNHIGHLIGHT);
    const OleColor shadow = SysColors::Get(COLOR_BTNSHADOW);
    struct Case
    {
        const char *name;
        unsigned edge;
        OleColor outerTopLeft;
        OleColor outerBottomRight;
        std::optional<std::pair<OleColor, OleColor>> inner;
    };
    // Raised edges put the light colours top-left and the dark bottom-right, and sunken ones swap
    // them. The bottom row and right column run the full 0 to 9, taking the corners (9,0) and
    // (0,9), while the top row and left column stop at 8.
    const Case cases[] = {
        {"raised", Edge::EDGE_RAISED, light, dark, std::pair {highlight, shadow}},
        {"sunken", Edge::EDGE_SUNKEN, shadow, highlight, std::pair {dark, light}},
        {"raised inner alone", Edge::BDR_RAISEDINNER, highlight, shadow, std::nullopt},
        {"sunken outer alone", Edge::BDR_SUNKENOUTER, shadow, highlight, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        canvas.SetBackground(Red);
        canvas.DrawEdge(QRect(0, 0, 10, 10), c.edge, Edge::BF_RECT);
        ExpectRow(canvas, 0, 0, 8, c.outerTopLeft);
        ExpectColumn(canvas, 0, 0, 8, c.outerTopLeft);
        ExpectRow(canvas, 9, 0, 9, c.outerBottomRight);
        ExpectColumn(canvas, 9, 0, 9, c.outerBottomRight);
        if (c.inner) {
            ExpectRow(canvas, 1, 1, 7, c.inner->first);
            ExpectColumn(canvas, 1, 1, 7, c.inner->first);
            ExpectRow(canvas, 8, 1, 8, c.inner->second);
            ExpectColumn(canvas, 8, 1, 8, c.inner->second);
            // With two borders the frame is two pixels deep and (2,2) keeps the background; one
            // border alone leaves (1,1) and (8,8) untouched.
            EXPECT_EQ(canvas.GetPixel(2, 2), std::int64_t(Red));
        } else {
            EXPECT_EQ(canvas.GetPixel(1, 1), std::int64_t(Red));
            EXPECT_EQ(canvas.GetPixel(8, 8), std::int64_t(Red));
        }
    }
}

TEST_F(PixelCanvasTest, TextFlagsMapToQtLayout)
{
    // With no horizontal or vertical flag the text is aligned left and top; mnemonics are shown
    // unless NOPREFIX is given.
    const std::pair<unsigned, int> cases[] = {
        {DT::SINGLELINE | DT::VCENTER | DT::CENTER,
            Qt::TextSingleLine | Qt::AlignVCenter | Qt::AlignHCenter | Qt::TextShowMnemonic},
        {DT::SINGLELINE | DT::VCENTER, Qt::TextSingleLine | Qt::AlignVCenter | Qt::AlignLeft | Qt::TextShowMnemonic},
        {DT::SINGLELINE | DT::VCENTER | DT::RIGHT,
            Qt::TextSingleLine | Qt::AlignVCenter | Qt::AlignRight | Qt::TextShowMnemonic},
        {DT::SINGLELINE | DT::CENTER, Qt::TextSingleLine | Qt::AlignTop | Qt::AlignHCenter | Qt::TextShowMnemonic},
        {DT::SINGLELINE | DT::BOTTOM | DT::CENTER,
            Qt::TextSingleLine | Qt::AlignBottom | Qt::AlignHCenter | Qt::TextShowMnemonic},
        {DT::WORDBREAK | DT::CENTER, Qt::TextWordWrap | Qt::AlignTop | Qt::AlignHCenter | Qt::TextShowMnemonic},
        {DT::SINGLELINE | DT::NOPREFIX, Qt::TextSingleLine | Qt::AlignTop | Qt::AlignLeft},
    };
    for (const auto &[dt, qt] : cases) {
        SCOPED_TRACE(dt);
        EXPECT_EQ(qtTextFlags(dt), qt);
    }
}

TEST_F(PixelCanvasTest, TextGoesToTheSinkWithItsLayoutAndColour)
{
    std::vector<TextRun> runs;
    // The sink receives each run with the text as given, ampersand included, its rectangle, the Qt
    // flags and the colour with its high byte dropped.
    canvas.setTextSink([&runs](const TextRun &run) { runs.push_back(run); });
    canvas.DrawText(
        QStringLiteral("&Copy"), QRect(1, 1, 8, 8), DT::SINGLELINE | DT::CENTER, QFont(), 0xFF000000u | Red);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, QStringLiteral("&Copy"));
    EXPECT_EQ(runs[0].rect, QRect(1, 1, 8, 8));
    EXPECT_TRUE(runs[0].qtFlags & Qt::TextShowMnemonic);
    EXPECT_EQ(runs[0].colour, Red);
}

TEST_F(PixelCanvasTest, PicturesScaleWithoutSmoothing)
{
    QImage source(2, 1, QImage::Format_RGB32);
    source.setPixel(0, 0, qRgb(255, 0, 0));
    source.setPixel(1, 0, qRgb(0, 0, 255));
    // The 2 × 1 picture is stretched to 4 × 4 from (2,2): each source pixel covers a 2 × 4 block
    // of 8 pixels, with no blended colour between them, and (6,2), just past the rectangle, stays
    // white.
    canvas.DrawPicture(Picture::fromBitmap(QPixmap::fromImage(source)), QRect(2, 2, 4, 4));
    EXPECT_EQ(painted(canvas, Red).size(), 8u);
    EXPECT_EQ(painted(canvas, rgb(0, 0, 255)).size(), 8u);
    ExpectPixels(canvas, {{2, 2, Red}, {3, 5, Red}, {4, 2, rgb(0, 0, 255)}, {5, 5, rgb(0, 0, 255)}, {6, 2, White}});
}

TEST_F(PixelCanvasTest, PainterDrawingLandsOnTheSameImage)
{
    canvas.Paint([](QPainter &painter) { painter.fillRect(QRect(0, 0, 2, 2), QColor(255, 0, 0)); });
    EXPECT_EQ(painted(canvas, Red).size(), 4u);
}

TEST_F(PixelCanvasTest, TheFocusFrameXorsADottedBorderAndDrawingItTwiceRestoresIt)
{
    PixelCanvas frame(QSize(8, 6));
    frame.SetBackground(0x404040);
    // The border of x 1-5, rows 1-4 is XORed with the first colour where x + y is odd and the
    // second where it is even: 0x404040 ^ 0xFFFFFF = 0xBFBFBF at (1,1), 0x404040 ^ 0x000001 =
    // 0x404041 at (2,1); inside and outside stay 0x404040.
    frame.DrawFocusRect(QRect(1, 1, 5, 4), 0x000001, 0xFFFFFF);
    ExpectPixels(frame,
        {{1, 1, 0xBFBFBF}, {2, 1, 0x404041}, {5, 1, 0xBFBFBF}, {1, 4, 0x404041}, {2, 4, 0xBFBFBF}, {5, 2, 0x404041},
            {5, 3, 0xBFBFBF}, {3, 2, 0x404040}, {0, 0, 0x404040}, {6, 1, 0x404040}});
    frame.DrawFocusRect(QRect(1, 1, 5, 4), 0x000001, 0xFFFFFF);
    // The second XOR undoes the first: all 48 pixels are back to the background.
    EXPECT_EQ(painted(frame, 0x404040).size(), 48u);
}
