/*
 * Tests ClickLabel, whose clicked signal must fire only for a left-button release inside the
 * label. Also tests the form layout helpers that convert twips to pixels, size forms, name
 * controls in an array and show windows.
 */
#include "platform/ui/ClickLabel.h"
#include "platform/ui/FormLayout.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace qel;

TEST(ClickLabel, ALeftReleaseInsideClicksOtherButtonsDoNot)
{
    ClickLabel label(QStringLiteral("- Bug && suggestion?"));
    label.resize(120, 20);
    // The constructor turns the doubled ampersand into a single one in the shown text.
    EXPECT_EQ(label.text(), QStringLiteral("- Bug & suggestion?"));
    QSignalSpy clicked(&label, &ClickLabel::clicked);
    QTest::mouseClick(&label, Qt::RightButton);
    EXPECT_EQ(clicked.count(), 0);
    QTest::mouseClick(&label, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
    QTest::mousePress(&label, Qt::LeftButton, {}, QPoint(5, 5));
    // Released at x 500, outside the 120-pixel-wide label, so there is no click.
    QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(500, 5));
    EXPECT_EQ(clicked.count(), 1);
}

TEST(FormLayout, ControlsArePlacedFromTheirTwipsRectangle)
{
    QWidget form;
    QWidget control(&form);
    placeTwips(&control, {12720, 0, 2295, 7335});
    // Fifteen twips per pixel: 12720 gives 848, 2295 gives 153 and 7335 gives 489.
    EXPECT_EQ(control.geometry(), QRect(848, 0, 153, 489));
    resizeTwips(&form, 15060, 8550);
    // 15060 and 8550 twips are 1004 by 570 pixels.
    EXPECT_EQ(form.size(), QSize(1004, 570));
    // A control in an array is named with its index in parentheses.
    EXPECT_EQ(arrayName(QStringLiteral("lblStatus"), 0), QStringLiteral("lblStatus(0)"));
}

TEST(FormLayout, ShowOrRaiseShowsAHiddenWindowAndKeepsAShownOne)
{
    QWidget window;
    showOrRaise(&window);
    EXPECT_TRUE(window.isVisible());
    // A second call on a shown window keeps it visible.
    showOrRaise(&window);
    EXPECT_TRUE(window.isVisible());
}
