/*
 * Checks how colour values are packed and how system colour references resolve, through a table
 * fixed for the test or, with none, through the application palette.
 */
#include "platform/core/Colors.h"

#include <QGuiApplication>
#include <QPalette>

#include <gtest/gtest.h>

using namespace qel;

class ColorsTest : public ::testing::Test
{
protected:
    // Without this reset the fixed table would carry into later tests, and the palette test would
    // read it instead of the palette.
    void TearDown() override { SysColors::setTable(std::nullopt); }
};

TEST_F(ColorsTest, ColourValuesAreBlueGreenRedFromTheHighByte)
{
    EXPECT_EQ(rgb(0x12, 0x34, 0x56), 0x00563412u);
    EXPECT_EQ(redOf(0x00563412u), 0x12);
    EXPECT_EQ(blueOf(0x00563412u), 0x56);
    EXPECT_EQ(toQColor(rgb(1, 2, 3)), QColor(1, 2, 3));
    EXPECT_EQ(fromQColor(QColor(250, 128, 7)), rgb(250, 128, 7));
}

TEST_F(ColorsTest, SystemColourReferencesResolveThroughTheTable)
{
    SysColorTable table = SysColors::classicTable();
    table[COLOR_BTNFACE] = rgb(1, 2, 3);
    SysColors::setTable(table);
    // The reference with the high bit set and 15 in its low bits reads the entry set just above; a
    // plain colour passes through, and an index such as 99 gives 0.
    EXPECT_EQ(ToRGB(0x8000000Fu), rgb(1, 2, 3));
    EXPECT_EQ(ToRGB(rgb(9, 9, 9)), rgb(9, 9, 9));
    EXPECT_EQ(SysColors::Get(COLOR_INFOBK), rgb(255, 255, 225));
    EXPECT_EQ(SysColors::Get(99), 0u);
}

TEST_F(ColorsTest, WithoutAFixedTableColoursComeFromThePalette)
{
    EXPECT_EQ(SysColors::Get(COLOR_BTNFACE), fromQColor(QGuiApplication::palette().color(QPalette::Button)));
}
