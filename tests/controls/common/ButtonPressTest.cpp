/*
 * Tests mouseArgsOf and ButtonPress. mouseArgsOf turns a Qt mouse event into a button mask, a
 * shift mask and a floating-point position. ButtonPress is armed by press and disarmed by
 * pressAgain or by a release. Its release reports a click only when an armed press ends inside
 * Bounds and, if the region is not empty, inside that region as well.
 */
#include "controls/common/ButtonPress.h"

#include "platform/core/VirtualKeys.h"

#include <QMouseEvent>
#include <QRegion>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

using namespace qel;

namespace {

// 40 by 20 at the origin. QRect counts x = 40 as outside, so a release at (40, 10) clicks nothing.
const QRect Bounds(0, 0, 40, 20);

QMouseEvent mouseEvent(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held,
    Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The local and scene positions are both the given point.
    return QMouseEvent(type, at, at, button, held, modifiers);
}

QMouseEvent press(QPointF at, Qt::MouseButton button = Qt::LeftButton)
{
    return mouseEvent(QEvent::MouseButtonPress, at, button, button);
}

QMouseEvent release(QPointF at, Qt::MouseButton button = Qt::LeftButton)
{
    // After a release no button is held, so held is NoButton while button still names the button
    // that was released.
    return mouseEvent(QEvent::MouseButtonRelease, at, button, Qt::NoButton);
}

} // namespace

TEST(MouseArgs, CarryTheChangedButtonTheShiftMaskAndThePosition)
{
    struct Case
    {
        const char *name;
        QEvent::Type type;
        Qt::MouseButton button;
        Qt::MouseButtons held;
        Qt::KeyboardModifiers modifiers;
        MouseArgs expected;
    };
    // For a press, release or double click, the button field is the button that changed. For a
    // move, where no button changed, it is the mask of all held buttons, such as left and right.
    // Each modifier maps onto its shift-mask bit, and 3.5 is kept as a float.
    const Case cases[] = {
        {"left press", QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier,
            {VirtualKeys::ButtonLeft, 0, 3.5f, 4}},
        {"right release with shift", QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, Qt::ShiftModifier,
            {VirtualKeys::ButtonRight, VirtualKeys::ShiftMaskShift, 3.5f, 4}},
        {"middle double click with control", QEvent::MouseButtonDblClick, Qt::MiddleButton, Qt::MiddleButton,
            Qt::ControlModifier, {VirtualKeys::ButtonMiddle, VirtualKeys::ShiftMaskCtrl, 3.5f, 4}},
        {"move with left and right held", QEvent::MouseMove, Qt::NoButton, Qt::LeftButton | Qt::RightButton,
            Qt::AltModifier, {VirtualKeys::ButtonLeft | VirtualKeys::ButtonRight, VirtualKeys::ShiftMaskAlt, 3.5f, 4}},
        {"move with nothing held", QEvent::MouseMove, Qt::NoButton, Qt::NoButton, Qt::NoModifier, {0, 0, 3.5f, 4}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QMouseEvent event = mouseEvent(c.type, {3.5, 4}, c.button, c.held, c.modifiers);
        EXPECT_EQ(mouseArgsOf(event), c.expected);
    }
}

TEST(ButtonPress, PressAndReleaseCarryTheirEventsArgs)
{
    ButtonPress buttonPress;
    EXPECT_EQ(buttonPress.press(press({7, 8}, Qt::RightButton)), (MouseArgs {VirtualKeys::ButtonRight, 0, 7, 8}));
    EXPECT_EQ(buttonPress.release(release({9, 10}, Qt::RightButton), QRegion(), Bounds).args,
        (MouseArgs {VirtualKeys::ButtonRight, 0, 9, 10}));
}

TEST(ButtonPress, ClicksOnlyWhenAnArmedPressIsReleasedOverTheShape)
{
    enum class Step { Press, PressAgain, Release };
    struct Case
    {
        const char *name;
        std::vector<Step> before;
        QRegion region;
        QPointF releaseAt;
        bool click;
    };
    const QRegion corner(0, 0, 10, 10);
    const Case cases[] = {
        {"press and release inside", {Step::Press}, QRegion(), {20, 10}, true},
        {"release outside the rectangle", {Step::Press}, QRegion(), {50, 10}, false},
        {"release on the rectangle's far edge", {Step::Press}, QRegion(), {40, 10}, false},
        {"release without a press", {}, QRegion(), {20, 10}, false},
        {"second press of a double click", {Step::Press, Step::PressAgain}, QRegion(), {20, 10}, false},
        {"second release of one press", {Step::Press, Step::Release}, QRegion(), {20, 10}, false},
        {"inside the rectangle but outside the region", {Step::Press}, corner, {20, 10}, false},
        {"inside the region", {Step::Press}, corner, {5, 5}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh ButtonPress for each case, so no arming carries over from the previous one.
        ButtonPress buttonPress;
        // Every earlier step happens at (5, 5), inside both Bounds and the corner region.
        for (const Step step : c.before) {
            switch (step) {
            case Step::Press:
                buttonPress.press(press({5, 5}));
                break;
            case Step::PressAgain:
                buttonPress.pressAgain();
                break;
            case Step::Release:
                buttonPress.release(release({5, 5}), c.region, Bounds);
                break;
            }
        }
        EXPECT_EQ(buttonPress.release(release(c.releaseAt), c.region, Bounds).click, c.click);
    }
}
