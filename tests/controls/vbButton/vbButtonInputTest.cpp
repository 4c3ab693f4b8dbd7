/*
 * Drives vbButton with Qt mouse, key and focus events sent straight to the widget, then checks the
 * events it raises, its drawn state, its hover flag and its timer. The record helper connects
 * lambdas to the button's signals that append text to a Log, so each test compares one ordered
 * list of event names. FakeSite answers WindowAt with whatever pointerOver or m_site.under set,
 * which is how a test decides whether the pointer is over the button. A handler connected after
 * record runs after the logging one, so it can rewrite the by-reference arguments and steer what
 * the button does next.
 */
#include "tests/controls/vbButton/vbButtonFixture.h"
#include "tests/support/QtPrinters.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace qel;
using namespace qel::test;

namespace {

using Log = QStringList;

// QString::arg on a float prints 5.0 as "5", so the expected strings hold plain integers such as
// "MouseDown(1,0,5,6)".
QString mouseText(const char *name, std::int16_t b, std::int16_t s, float x, float y)
{
    return QStringLiteral("%1(%2,%3,%4,%5)").arg(QLatin1String(name)).arg(b).arg(s).arg(x).arg(y);
}

// Writes the button's events as "Name" or "Name(arguments)"; moves are left out unless asked for.
void record(vbButton &button, Log &log, bool moves = false)
{
    // The button is the context object of each connection, so the lambdas go away with it; log is
    // captured by reference and must outlive the button.
    QObject::connect(&button, &vbButton::Click, &button, [&log] { log << QStringLiteral("Click"); });
    QObject::connect(&button, &vbButton::MouseOver, &button, [&log] { log << QStringLiteral("MouseOver"); });
    QObject::connect(&button, &vbButton::MouseOut, &button, [&log] { log << QStringLiteral("MouseOut"); });
    // The arguments arrive by reference; the logger formats them before any handler connected
    // later gets a chance to change them.
    QObject::connect(&button, &vbButton::MouseDown, &button,
        [&log](std::int16_t &b, std::int16_t &s, float &x, float &y) { log << mouseText("MouseDown", b, s, x, y); });
    QObject::connect(&button, &vbButton::MouseUp, &button,
        [&log](std::int16_t &b, std::int16_t &s, float &x, float &y) { log << mouseText("MouseUp", b, s, x, y); });
    // Moves are off by default so that tests about clicks and hover are not filled with MouseMove
    // entries.
    if (moves)
        QObject::connect(
            &button, &vbButton::MouseMove, &button, [&log](std::int16_t &b, std::int16_t &s, float &x, float &y) {
                log << mouseText("MouseMove", b, s, x, y);
            });
    QObject::connect(&button, &vbButton::KeyDown, &button,
        [&log](std::int16_t &k, std::int16_t &s) { log << QStringLiteral("KeyDown(%1,%2)").arg(k).arg(s); });
    QObject::connect(&button, &vbButton::KeyUp, &button,
        [&log](std::int16_t &k, std::int16_t &s) { log << QStringLiteral("KeyUp(%1,%2)").arg(k).arg(s); });
    QObject::connect(&button, &vbButton::KeyPress, &button,
        [&log](std::int16_t &k) { log << QStringLiteral("KeyPress(%1)").arg(k); });
}

// For a press or a double click, held defaults to the pressed button, as buttons() reports in a
// real press; a release keeps NoButton because nothing is down any more.
void mouse(QWidget *widget, QEvent::Type type, Qt::MouseButton button, QPoint at = {5, 6},
    Qt::MouseButtons held = Qt::NoButton)
{
    if (type != QEvent::MouseButtonRelease && held == Qt::NoButton)
        held = button;
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

// A move changes no button, only the set still held, so a drag is simulated by passing the buttons
// that stay down.
void move(QWidget *widget, Qt::MouseButtons held = Qt::NoButton, QPoint at = {5, 6})
{
    QMouseEvent event(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

// The key code reaches KeyDown and the text reaches KeyPress: Key_A with "a" logs KeyDown(65,0)
// and then KeyPress(97).
void key(QWidget *widget, QEvent::Type type, int qtKey, const QString &text = {})
{
    QKeyEvent event(type, qtKey, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &event);
}

void space(QWidget *widget, QEvent::Type type)
{
    key(widget, type, Qt::Key_Space, QStringLiteral(" "));
}

// A press followed by a release at the default point (5,6), well inside the 40 by 20 button.
void click(QWidget *widget, Qt::MouseButton button = Qt::LeftButton)
{
    mouse(widget, QEvent::MouseButtonPress, button);
    mouse(widget, QEvent::MouseButtonRelease, button);
}

} // namespace

using vbButtonInput = vbButtonTest;

// Only a left click or a released space raises Click. Button codes are 1 for left, 2 for right and
// 4 for middle.
TEST_F(vbButtonInput, InputScriptsRaiseTheirEvents)
{
    struct Case
    {
        const char *name;
        std::function<void(vbButton *)> script;
        Log expected;
    };
    const Case cases[] = {
        {"left click", [](vbButton *b) { click(b); }, {"MouseDown(1,0,5,6)", "MouseUp(1,0,5,6)", "Click"}},
        {"right click", [](vbButton *b) { click(b, Qt::RightButton); }, {"MouseDown(2,0,5,6)", "MouseUp(2,0,5,6)"}},
        {"middle click", [](vbButton *b) { click(b, Qt::MiddleButton); }, {"MouseDown(4,0,5,6)", "MouseUp(4,0,5,6)"}},
        {"double click",
            [](vbButton *b) {
                // Qt delivers a double click as press, release, double click and release; the
                // double-click press is expected to log zero coordinates and to raise no second
                // Click.
                click(b);
                mouse(b, QEvent::MouseButtonDblClick, Qt::LeftButton);
                mouse(b, QEvent::MouseButtonRelease, Qt::LeftButton);
            },
            {"MouseDown(1,0,5,6)", "MouseUp(1,0,5,6)", "Click", "MouseDown(1,0,0,0)", "MouseUp(1,0,5,6)"}},
        {"right double click",
            [](vbButton *b) {
                click(b, Qt::RightButton);
                mouse(b, QEvent::MouseButtonDblClick, Qt::RightButton);
                mouse(b, QEvent::MouseButtonRelease, Qt::RightButton);
            },
            {"MouseDown(2,0,5,6)", "MouseUp(2,0,5,6)", "MouseDown(2,0,5,6)", "MouseUp(2,0,5,6)"}},
        {"released outside",
            [](vbButton *b) {
                // The release at x = 300 lies outside the 40-pixel-wide button, so MouseUp is
                // still raised with those coordinates but Click is not.
                mouse(b, QEvent::MouseButtonPress, Qt::LeftButton);
                mouse(b, QEvent::MouseButtonRelease, Qt::LeftButton, {300, 6});
            },
            {"MouseDown(1,0,5,6)", "MouseUp(1,0,300,6)"}},
        {"space",
            [](vbButton *b) {
                // The press gives KeyDown followed by KeyPress; Click comes only after KeyUp on
                // the release.
                space(b, QEvent::KeyPress);
                space(b, QEvent::KeyRelease);
            },
            {"KeyDown(32,0)", "KeyPress(32)", "KeyUp(32,0)", "Click"}},
        {"a letter", [](vbButton *b) { key(b, QEvent::KeyPress, Qt::Key_A, QStringLiteral("a")); },
            {"KeyDown(65,0)", "KeyPress(97)"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh button for each case keeps the drawn state and the last key or button from
        // carrying over.
        auto button = makeButton({});
        Log log;
        record(*button, log);
        c.script(button.get());
        EXPECT_EQ(log, c.expected);
    }
}

// A right press keeps the drawn state at 0 (up) and still records button 2; a middle press draws
// down (2), and its release brings it back to 0.
TEST_F(vbButtonInput, PressesDrawDownExceptWithTheRightButton)
{
    auto button = makeButton({});
    mouse(button.get(), QEvent::MouseButtonPress, Qt::RightButton);
    EXPECT_EQ(button->lastState(), 0);
    EXPECT_EQ(button->lastButton(), 2);
    mouse(button.get(), QEvent::MouseButtonRelease, Qt::RightButton);
    mouse(button.get(), QEvent::MouseButtonPress, Qt::MiddleButton);
    EXPECT_EQ(button->lastState(), 2);
    mouse(button.get(), QEvent::MouseButtonRelease, Qt::MiddleButton);
    EXPECT_EQ(button->lastState(), 0);
}

TEST_F(vbButtonInput, HandlersThatChangeTheirArgumentsSteerTheButton)
{
    auto button = makeButton({});
    Log log;
    record(*button, log);
    // The handler turns the left press into button 2 after it has been logged, so the button
    // treats it as a right press: it is not drawn down and no Click follows.
    QObject::connect(button.get(), &vbButton::MouseDown, button.get(),
        [](std::int16_t &b, std::int16_t &, float &, float &) { b = 2; });
    click(button.get());
    EXPECT_EQ(button->lastState(), 0);
    EXPECT_FALSE(log.contains(QStringLiteral("Click")));

    auto keyed = makeButton({});
    Log keys;
    record(*keyed, keys);
    // Zeroing the space key in KeyDown cancels the press, so the button stays up and the later
    // release raises no Click.
    QObject::connect(keyed.get(), &vbButton::KeyDown, keyed.get(), [](std::int16_t &k, std::int16_t &) {
        if (k == 32)
            k = 0;
    });
    space(keyed.get(), QEvent::KeyPress);
    EXPECT_EQ(keyed->lastState(), 0);
    space(keyed.get(), QEvent::KeyRelease);
    EXPECT_FALSE(keys.contains(QStringLiteral("Click")));
}

// While the left button is held, WindowAt decides the drawn state: reporting nothing pops the
// button up (0), reporting the button presses it again (2). A drag never makes it hot, and a
// release away from the button gives MouseUp without Click.
TEST_F(vbButtonInput, DraggingOffPopsTheButtonUpAndBackOnPressesItAgain)
{
    auto button = makeButton({});
    Log log;
    record(*button, log);
    pointerOver(button.get());
    mouse(button.get(), QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_EQ(button->lastState(), 2);
    pointerOver(nullptr);
    move(button.get(), Qt::LeftButton, {80, 6});
    EXPECT_EQ(button->lastState(), 0);
    pointerOver(button.get());
    move(button.get(), Qt::LeftButton);
    EXPECT_EQ(button->lastState(), 2);
    EXPECT_FALSE(button->isHot());
    pointerOver(nullptr);
    mouse(button.get(), QEvent::MouseButtonRelease, Qt::LeftButton, {80, 6});
    EXPECT_EQ(log, (Log {"MouseDown(1,0,5,6)", "MouseUp(1,0,80,6)"}));
}

// Held buttons are summed in the MouseMove code: right gives 2, left with middle gives 1 + 4 = 5.
// A move with any button held sets no hot flag and starts no timer.
TEST_F(vbButtonInput, ARightOrMiddleDragStopsAfterTheMoveEvent)
{
    auto button = makeButton({});
    Log log;
    record(*button, log, true);
    pointerOver(button.get());
    move(button.get(), Qt::RightButton);
    move(button.get(), Qt::LeftButton | Qt::MiddleButton);
    EXPECT_EQ(log, (Log {"MouseMove(2,0,5,6)", "MouseMove(5,0,5,6)"}));
    EXPECT_FALSE(button->isHot());
    EXPECT_FALSE(button->overTimer()->isActive());
}

// Two moves raise MouseOver only once. The over timer runs with a 3 ms interval; calling
// OverTimer_Timer directly stands for a tick, which keeps hot while WindowAt still returns the
// button and otherwise raises MouseOut and stops the timer.
TEST_F(vbButtonInput, HoverRaisesMouseOverOnceAndTheTimerFindsThePointerGone)
{
    auto button = makeButton({});
    Log log;
    record(*button, log);
    pointerOver(button.get());
    move(button.get());
    move(button.get(), Qt::NoButton, {7, 8});
    EXPECT_TRUE(button->isHot());
    EXPECT_TRUE(button->overTimer()->isActive());
    EXPECT_EQ(button->overTimer()->interval(), 3);
    button->OverTimer_Timer();
    EXPECT_TRUE(button->isHot());
    pointerOver(nullptr);
    button->OverTimer_Timer();
    EXPECT_FALSE(button->isHot());
    EXPECT_FALSE(button->overTimer()->isActive());
    EXPECT_EQ(log, (Log {"MouseOver", "MouseOut"}));
}

// WindowAt returns a different widget, so the move is not counted as being over the button.
TEST_F(vbButtonInput, APointerOverAnotherWindowIsNotOverTheButton)
{
    auto button = makeButton({});
    QWidget other;
    Log log;
    record(*button, log);
    m_site.under = &other;
    move(button.get());
    EXPECT_FALSE(button->isHot());
    EXPECT_TRUE(log.isEmpty());
}

// With CHECK set, space and click both toggle Value, and the drawn state follows it: 2 while on, 0
// while off.
TEST_F(vbButtonInput, SpaceTogglesACheckBoxThatStaysDownWhileOn)
{
    auto button = makeButton({{"CHECK", true}});
    space(button.get(), QEvent::KeyPress);
    space(button.get(), QEvent::KeyRelease);
    EXPECT_TRUE(button->Value());
    EXPECT_EQ(button->lastState(), 2);
    space(button.get(), QEvent::KeyPress);
    space(button.get(), QEvent::KeyRelease);
    EXPECT_FALSE(button->Value());
    EXPECT_EQ(button->lastState(), 0);
    click(button.get());
    EXPECT_TRUE(button->Value());
    EXPECT_EQ(button->lastState(), 2);
}

// The last argument marks the release as auto-repeated; it is ignored, so the button stays down
// and raises no Click.
TEST_F(vbButtonInput, AutoRepeatedReleasesDoNotClick)
{
    auto button = makeButton({});
    Log log;
    record(*button, log);
    space(button.get(), QEvent::KeyPress);
    QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
    QCoreApplication::sendEvent(button.get(), &repeat);
    EXPECT_FALSE(log.contains(QStringLiteral("Click")));
    EXPECT_EQ(button->lastState(), 2);
}

// KeyDown returns 300, which does not fit in a byte, so one critical OkOnly box is shown with the
// message box's "translator" title, and both the state and lastKey go back to 0.
TEST_F(vbButtonInput, AKeyCodeBeyondOneByteShowsTheFailureBoxAndGoesNoFurther)
{
    auto button = makeButton({});
    Log log;
    record(*button, log);
    QObject::connect(button.get(), &vbButton::KeyDown, button.get(), [](std::int16_t &k, std::int16_t &) { k = 300; });
    space(button.get(), QEvent::KeyPress);
    ASSERT_EQ(m_messages.shown.size(), 1u);
    EXPECT_EQ(m_messages.shown[0],
        (MessageRequest {QStringLiteral("Click on the result column first"), MsgButtons::OkOnly, MsgIcon::Critical,
            QStringLiteral("translator")}));
    EXPECT_EQ(button->lastState(), 0);
    EXPECT_EQ(button->lastKey(), 0);
    // The handler stays connected, so any later key shows a second box; a button without that
    // handler shows none.
    key(button.get(), QEvent::KeyPress, Qt::Key_A, QStringLiteral("a"));
    EXPECT_EQ(m_messages.shown.size(), 2u);
    m_messages.shown.clear();
    auto plain = makeButton({});
    key(plain.get(), QEvent::KeyPress, Qt::Key_A, QStringLiteral("a"));
    EXPECT_TRUE(m_messages.shown.empty());
}

// The access key is the lowercase character after the first single "&"; "&&" stands for a literal
// ampersand, so a caption with only doubled ampersands has no access key.
TEST_F(vbButtonInput, AccessKeysComeFromTheCaptionAndClickTheButton)
{
    auto button = makeButton({{"TX", "&Open"}, {"CHECK", true}});
    EXPECT_EQ(button->AccessKeys(), QStringLiteral("o"));
    Log log;
    record(*button, log);
    // AccessKeyPress behaves as a left click: it raises Click, toggles the CHECK value and records
    // button 1.
    button->AccessKeyPress();
    EXPECT_EQ(log, (Log {"Click"}));
    EXPECT_TRUE(button->Value());
    EXPECT_EQ(button->lastButton(), 1);
    button->SetCaption(QStringLiteral("Save && E&xit"));
    EXPECT_EQ(button->AccessKeys(), QStringLiteral("x"));
    button->SetCaption(QStringLiteral("Save && Exit"));
    EXPECT_EQ(button->AccessKeys(), QString());

    // A disabled button ignores its access key: no Click and Value stays on.
    button->SetEnabled(false);
    log.clear();
    button->AccessKeyPress();
    EXPECT_TRUE(log.isEmpty());
    EXPECT_TRUE(button->Value());
}

namespace {

// A window of three buttons, shown and active so that the focus can move.
struct Row
{
    // The window owns the buttons, which are created with it as parent and deleted with it.
    QWidget window;
    std::array<vbButton *, 3> buttons {};
};

} // namespace

// The window must be shown and active before focus can move, hence the wait for activation. From
// the middle button, Left and Up move the focus to the first button, Right and Down to the third.
TEST_F(vbButtonInput, ArrowKeysMoveTheFocusAndTheAccessKeyReachesTheButton)
{
    Row row;
    for (int i = 0; i < 3; ++i) {
        row.buttons[i] = new vbButton(m_site, &row.window);
        // QChar(u'a' + i) gives the captions "&a", "&b" and "&c".
        row.buttons[i]->ReadProperties({{"TX", QStringLiteral("&%1").arg(QChar(u'a' + i))}});
        row.buttons[i]->setGeometry(10 + 50 * i, 10, 40, 20);
    }
    row.window.show();
    row.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&row.window));
    const std::pair<int, int> cases[] = {{Qt::Key_Left, 0}, {Qt::Key_Up, 0}, {Qt::Key_Right, 2}, {Qt::Key_Down, 2}};
    for (const auto &[qtKey, focused] : cases) {
        SCOPED_TRACE(qtKey);
        row.buttons[1]->setFocus();
        ASSERT_TRUE(row.buttons[1]->hasFocus());
        QTest::keyClick(row.buttons[1], Qt::Key(qtKey));
        EXPECT_TRUE(row.buttons[focused]->hasFocus());
    }

    Log log;
    record(*row.buttons[2], log);
    // Alt+C sent to the window reaches the button captioned "&c", which raises Click.
    QTest::keyClick(&row.window, Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(log, (Log {"Click"}));
}

// With the focus frame on by default, gaining focus makes the button hot without raising
// MouseOver, and a move while focused starts no timer. After losing focus the next move raises the
// only MouseOver. With FOCUSR false, focus is recorded but the button does not look hot.
TEST_F(vbButtonInput, AFocusedButtonWithAFocusFrameLooksHotAndRaisesNoMouseOver)
{
    auto button = makeButton({});
    Log log;
    record(*button, log);
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(button.get(), &in);
    EXPECT_TRUE(button->hasFocusFlag());
    EXPECT_TRUE(button->isHot());
    pointerOver(button.get());
    move(button.get());
    EXPECT_FALSE(button->overTimer()->isActive());
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(button.get(), &out);
    EXPECT_FALSE(button->hasFocusFlag());
    EXPECT_FALSE(button->isHot());
    move(button.get());
    EXPECT_EQ(log, (Log {"MouseOver"}));

    auto plain = makeButton({{"FOCUSR", false}});
    QCoreApplication::sendEvent(plain.get(), &in);
    EXPECT_TRUE(plain->hasFocusFlag());
    EXPECT_FALSE(plain->isHot());
}

// Look 13 cuts the button to its inscribed ellipse; the release at (0,0) falls outside it, so no
// Click follows even though the press at the centre was inside.
TEST_F(vbButtonInput, AClickOnACutAwayCornerIsNoClick)
{
    auto button = makeButton({{"BTYPE", 13}});
    Log log;
    record(*button, log);
    mouse(button.get(), QEvent::MouseButtonPress, Qt::LeftButton, {20, 10});
    mouse(button.get(), QEvent::MouseButtonRelease, Qt::LeftButton, {0, 0});
    EXPECT_FALSE(log.contains(QStringLiteral("Click")));
}
