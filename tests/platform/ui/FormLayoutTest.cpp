#include "platform/ui/FormLayout.h"

#include <QMainWindow>
#include <QMenuBar>
#include <gtest/gtest.h>

namespace {

TEST(FormLayout, AFormsClientIsItsStoredSizeLessFrameAndCaptionGrownToHoldItsControls)
{
    using qel::FormBorder;
    using qel::TwipsRect;
    using qel::TwipsSize;
    EXPECT_EQ(qel::frameTwips(FormBorder::FixedToolWindow), (TwipsSize {90, 390}));
    EXPECT_EQ(qel::frameTwips(FormBorder::Sizable), (TwipsSize {120, 420}));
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
    EXPECT_EQ(window.width(), 200);
    EXPECT_EQ(window.height(), 100 + window.menuBar()->sizeHint().height());
}

} // namespace
