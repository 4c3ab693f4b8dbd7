/*
 * Checks the geometry helpers that turn a form's stored twips into a window. frameTwips gives the
 * frame and caption for each border style, and clientTwips subtracts it and grows the client to
 * hold controls that lie past its edges. resizeTwipsBelowMenu sizes a main window in pixels with
 * the menu bar added on top, and screenPlace and keptInside fit a window onto the available screen
 * area. closeOnEscape makes Esc hide a tool window.
 */
#include "platform/ui/FormLayout.h"

#include <QMainWindow>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(FormLayout, AFormsClientIsItsStoredSizeLessFrameAndCaptionGrownToHoldItsControls)
{
    using qel::FormBorder;
    using qel::TwipsRect;
    using qel::TwipsSize;
    EXPECT_EQ(qel::frameTwips(FormBorder::FixedToolWindow), (TwipsSize {90, 390}));
    EXPECT_EQ(qel::frameTwips(FormBorder::Sizable), (TwipsSize {120, 420}));
    // 3195 - 90 = 3105 wide and 2760 - 390 = 2370 high.
    EXPECT_EQ(qel::clientTwips({3195, 2760}, FormBorder::FixedToolWindow), (TwipsSize {3105, 2370}));
    // buttons at 2153 + 315 lie below the 2370 twips left: the client holds them with the margin below
    EXPECT_EQ(qel::clientTwips({3195, 2760}, FormBorder::FixedToolWindow,
                  {TwipsRect {870, 2153, 915, 315}, TwipsRect {1935, 2153, 915, 315}}, 120),
        (TwipsSize {3105, 2588}));
    // controls inside the client leave it as it is
    EXPECT_EQ(qel::clientTwips({3195, 2760}, FormBorder::FixedToolWindow, {TwipsRect {120, 120, 900, 300}}, 120),
        (TwipsSize {3105, 2370}));
    // a control past the right edge widens the client
    EXPECT_EQ(qel::clientTwips({4080, 4410}, FormBorder::FixedToolWindow, {TwipsRect {1140, 2160, 3180, 195}}, 120),
        (TwipsSize {4440, 4020}));
}

TEST(FormLayout, AMainWindowsMenuBarComesOnTopOfItsFormArea)
{
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("File"));
    qel::resizeTwipsBelowMenu(&window, 3000, 1500);
    // 3000 twips come out as 200 pixels and 1500 as 100, which is 15 twips per pixel. Only the
    // form area is scaled; the menu bar's own height is added to it.
    EXPECT_EQ(window.width(), 200);
    EXPECT_EQ(window.height(), 100 + window.menuBar()->sizeHint().height());
}

TEST(FormLayout, AWindowStandsCentredOrWithItsTopLeftOnTheScreenSizedDownWhereItMay)
{
    const QRect available(0, 30, 853, 653); // 1280 by 1024 pixels at a scale of 1.5, less a panel
    struct Case
    {
        const char *name;
        QRect frame;
        QSize smallest;
        QRect place;
    };
    // Centring rounds up: (853 - 400) / 2 = 226.5 gives x 227, and 30 + (653 - 300) / 2 = 206.5
    // gives y 207. In the last case the smallest size, 950 by 700, exceeds the screen, so the
    // window takes that size at the screen's top left, (0, 30).
    const Case cases[] = {
        {"smaller than the screen: centred", {0, 0, 400, 300}, {0, 0}, {227, 207, 400, 300}},
        {"wider: as wide as the screen", {0, 0, 1010, 300}, {0, 0}, {0, 207, 853, 300}},
        {"taller: as tall as the screen", {0, 0, 400, 900}, {0, 0}, {227, 30, 400, 653}},
        {"larger than it may shrink: top left on the screen", {0, 0, 1010, 900}, {950, 700}, {0, 30, 950, 700}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QRect place = qel::screenPlace(c.frame, c.smallest, available);
        EXPECT_EQ(place, c.place) << place.x() << "," << place.y() << " " << place.width() << "x" << place.height();
    }
}

} // namespace

TEST(FormLayout, AWindowIsKeptInsideTheAreaItsTitleBarFirst)
{
    const QRect screen(0, 0, 1000, 800);
    // A frame past the right or bottom edge is moved back so that it ends at 1000, 800: (900, 700)
    // becomes (700, 600). A frame off the top or left is pulled to 0.
    const std::pair<QRect, QRect> cases[] = {
        {QRect(100, 100, 300, 200), QRect(100, 100, 300, 200)},
        {QRect(-50, -30, 300, 200), QRect(0, 0, 300, 200)},
        {QRect(900, 700, 300, 200), QRect(700, 600, 300, 200)},
        {QRect(-10, -10, 1200, 900), QRect(0, 0, 1200, 900)}, // too large: its top-left corner shows
    };
    for (const auto &[frame, kept] : cases) {
        SCOPED_TRACE(frame.x());
        EXPECT_EQ(qel::keptInside(frame, screen), kept);
    }
}

TEST(FormLayout, EscClosesAToolWindowOfAnOwner)
{
    QMainWindow owner;
    owner.show();
    auto *tool = new QWidget(&owner, Qt::Tool);
    auto *box = new QLineEdit(tool);
    qel::closeOnEscape(tool);
    tool->show();
    tool->activateWindow();
    // The key click only reaches the tool window once it is active; without this wait the Esc
    // could arrive before the window has focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(tool));
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_FALSE(tool->isVisible());
}
