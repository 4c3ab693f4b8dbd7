#pragma once

#include "platform/core/Colors.h"
#include "platform/draw/PixelCanvas.h"

#include <QString>
#include <gtest/gtest.h>
#include <initializer_list>
#include <vector>

namespace qel::test {

// One pixel of a look as a table gives it.
struct PixelSpot
{
    int x = 0;
    int y = 0;
    OleColor colour = 0;
};

inline QString colourText(std::int64_t colour)
{
    if (colour < 0)
        return QStringLiteral("outside");
    return QStringLiteral("(%1, %2, %3)")
        .arg(redOf(OleColor(colour)))
        .arg(greenOf(OleColor(colour)))
        .arg(blueOf(OleColor(colour)));
}

inline void ExpectPixels(const PixelCanvas &canvas, const std::vector<PixelSpot> &spots)
{
    for (const PixelSpot &spot : spots) {
        const std::int64_t actual = canvas.GetPixel(spot.x, spot.y);
        EXPECT_EQ(actual, std::int64_t(spot.colour))
            << "pixel (" << spot.x << ", " << spot.y << ") is " << colourText(actual).toStdString() << ", expected "
            << colourText(spot.colour).toStdString();
    }
}

// Every pixel of row y from x0 to x1 (inclusive) in one colour.
inline void ExpectRow(const PixelCanvas &canvas, int y, int x0, int x1, OleColor colour)
{
    std::vector<PixelSpot> spots;
    for (int x = x0; x <= x1; ++x)
        spots.push_back({x, y, colour});
    ExpectPixels(canvas, spots);
}

inline void ExpectColumn(const PixelCanvas &canvas, int x, int y0, int y1, OleColor colour)
{
    std::vector<PixelSpot> spots;
    for (int y = y0; y <= y1; ++y)
        spots.push_back({x, y, colour});
    ExpectPixels(canvas, spots);
}

// The columns of row y painted in the colour, as a list.
inline std::vector<int> columnsIn(const PixelCanvas &canvas, int y, OleColor colour)
{
    std::vector<int> columns;
    for (int x = 0; x < canvas.size().width(); ++x) {
        if (canvas.GetPixel(x, y) == std::int64_t(colour))
            columns.push_back(x);
    }
    return columns;
}

// Sets the classic colour scheme for a test and restores the palette's afterwards.
class ClassicColours : public ::testing::Test
{
protected:
    void SetUp() override { SysColors::setTable(SysColors::classicTable()); }
    void TearDown() override { SysColors::setTable(std::nullopt); }
};

} // namespace qel::test
