/*
 * Tests ClickableButton through RecordingButton, which logs each step hook the base class calls.
 * Real mouse events sent to the widget must run the down, up and click hooks in that order. The
 * click comes only for a release inside the widget and, when clickRegion is not empty, inside that
 * region. The second press of a double click goes to secondPressAction instead of down, and an
 * assistive press runs the same three steps as a left click.
 */
#include "controls/common/ClickableButton.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QRegion>
#include <QTest>
#include <gtest/gtest.h>

using namespace qel;

namespace {

// A button that writes down each step its presses run through.
class RecordingButton final : public ClickableButton
{
public:
    // 40 by 20, so a release at (60, 10) lies outside.
    RecordingButton() { resize(40, 20); }

    QStringList log;
    // Empty by default, which the cases treat as the whole rectangle.
    QRegion region;

    AccessibleButton accessibleButton() const override { return {}; }

private:
    void mouseDownAction(MouseArgs args) override { log << QStringLiteral("down %1").arg(args.button); }
    void mouseUpAction(MouseArgs args) override { log << QStringLiteral("up %1").arg(args.button); }
    void clickAction() override { log << QStringLiteral("click"); }
    void secondPressAction(const QMouseEvent &event) override
    {
        // Logs the event's button as an int, which is 1 for Qt::LeftButton.
        log << QStringLiteral("again %1").arg(int(event.button()));
    }
    QRegion clickRegion() const override { return region; }
};

} // namespace

TEST(ClickableButton, RunsTheStepsDownThenUpThenTheClickOfACompletedPress)
{
    struct Case
    {
        const char *name;
        QRegion region;
        QPoint releaseAt;
        QStringList expected;
    };
    const Case cases[] = {
        {"released inside", QRegion(), {20, 10}, {"down 1", "up 1", "click"}},
        {"released outside", QRegion(), {60, 10}, {"down 1", "up 1"}},
        {"released outside the region", QRegion(0, 0, 10, 10), {20, 10}, {"down 1", "up 1"}},
        {"released inside the region", QRegion(0, 0, 10, 10), {5, 5}, {"down 1", "up 1", "click"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingButton button;
        button.region = c.region;
        QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(&button, Qt::LeftButton, {}, c.releaseAt);
        EXPECT_EQ(button.log, c.expected);
    }
}

TEST(ClickableButton, TheSecondPressOfADoubleClickCompletesNoClick)
{
    RecordingButton button;
    const QPoint at(5, 5);
    // Sending the events directly lets the third one be a MouseButtonDblClick. It runs
    // secondPressAction instead of the down step, and the release after it runs up without a
    // click.
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
             QEvent::MouseButtonRelease}) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, button.mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QCoreApplication::sendEvent(&button, &event);
    }
    EXPECT_EQ(button.log, (QStringList {"down 1", "up 1", "click", "again 1", "up 1"}));
}

TEST(ClickableButton, AnAssistivePressRunsTheStepsOfALeftClick)
{
    RecordingButton button;
    button.accessiblePress();
    EXPECT_EQ(button.log, QStringList({"down 1", "up 1", "click"}));
}
