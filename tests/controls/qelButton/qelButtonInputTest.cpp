/*
 * Drives a qelButton with hand-built mouse, key, leave and focus events sent straight through
 * QCoreApplication::sendEvent. It then checks the signals the button raises, its state, its
 * painted pixels and its tooltip window. A recorder connects to every signal and appends a text
 * entry to a string log, so one table-driven test can compare whole event sequences for each input
 * script. Each test or case takes a fresh button from the fixture's makeButton, so no hover, press
 * or focus state carries over. Later tests cover toggles, hover, tooltips, focus painting, the
 * container's tooltip hand-off, system colour changes and caption access keys.
 */
#include "controls/qelButton/TipWindow.h"
#include "controls/qelButton/qelButton.h"
#include "tests/controls/qelButton/ButtonFixture.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace qel;
using namespace qel::test;

namespace {

using Log = QStringList;

// Writes every event of the button as "Name" or "Name(button,shift,x,y)".
void record(qelButton &button, Log &log)
{
    // Each connection uses the button as its context object, so Qt drops it when the button is
    // destroyed. The log is captured by reference and must outlive every signal the button sends.
    QObject::connect(&button, &qelButton::Click, &button, [&log] { log << QStringLiteral("Click"); });
    QObject::connect(&button, &qelButton::MouseEnter, &button, [&log] { log << QStringLiteral("MouseEnter"); });
    QObject::connect(&button, &qelButton::MouseLeave, &button, [&log] { log << QStringLiteral("MouseLeave"); });
    // Builds one formatter per mouse signal. The name pointer is captured by value, so it must
    // outlive the connection; string literals do. For example, a left press at (5,6) logs
    // "MouseDown(1,0,5,6)".
    const auto mouse = [&log](const char *name) {
        return [&log, name](int b, int shift, float x, float y) {
            // QString::arg on a float uses the shortest form, so 5.0 prints as "5". That is why
            // every expected entry shows whole numbers.
            log << QStringLiteral("%1(%2,%3,%4,%5)").arg(QLatin1String(name)).arg(b).arg(shift).arg(x).arg(y);
        };
    };
    QObject::connect(&button, &qelButton::MouseDown, &button, mouse("MouseDown"));
    QObject::connect(&button, &qelButton::MouseUp, &button, mouse("MouseUp"));
}

// A release reports no buttons held, while a press or double click reports the given button as
// held, matching real input. The default point (5,6) lies inside every 60x24 button used here.
void mouse(QWidget *widget, QEvent::Type type, Qt::MouseButton button, QPoint at = {5, 6})
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

// Moves with nothing held. The tests use this to enter the button, and the first move raises
// MouseEnter.
void move(QWidget *widget, QPoint at = {5, 6})
{
    QMouseEvent event(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

void leave(QWidget *widget)
{
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(widget, &event);
}

// Space keys carry the text " " as well as the key code.
void space(QWidget *widget, QEvent::Type type, bool autoRepeat = false)
{
    QKeyEvent event(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), autoRepeat);
    QCoreApplication::sendEvent(widget, &event);
}

// Any code other than Space gets the text "\r". The tests use this only for Return and Enter.
void key(QWidget *widget, QEvent::Type type, int code, bool autoRepeat = false)
{
    QKeyEvent event(type, code, Qt::NoModifier, code == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r"),
        autoRepeat);
    QCoreApplication::sendEvent(widget, &event);
}

// A press and a release at the same default point, with no move in between.
void click(QWidget *widget, Qt::MouseButton button = Qt::LeftButton)
{
    mouse(widget, QEvent::MouseButtonPress, button);
    mouse(widget, QEvent::MouseButtonRelease, button);
}

} // namespace

using qelButtonInput = ButtonTest;

// Each case runs its script on a new 60x24 button and compares the full log. The keyboard cases
// show keys reported as left-button mouse events at (1,1), not at a pointer position. A held Space
// repeats MouseDown and Click on every auto-repeated press. A held Return or Enter clicks only
// once and raises no mouse events.
TEST_F(qelButtonInput, InputScriptsRaiseTheirEvents)
{
    struct Case
    {
        const char *name;
        PropertyBag bag;
        std::function<void(qelButton *)> script;
        Log expected;
    };
    const Case cases[] = {
        {"space down and up", {},
            [](qelButton *b) {
                space(b, QEvent::KeyPress);
                space(b, QEvent::KeyRelease);
            },
            {"MouseDown(1,0,1,1)", "Click", "MouseUp(1,0,1,1)"}},
        {"held space", {},
            [](qelButton *b) {
                space(b, QEvent::KeyPress);
                // Two auto-repeat pairs sit between the real press and the real release. The
                // expected log therefore has three MouseDown/Click pairs and a single MouseUp.
                for (int i = 0; i < 2; ++i) {
                    space(b, QEvent::KeyRelease, true);
                    space(b, QEvent::KeyPress, true);
                }
                space(b, QEvent::KeyRelease);
            },
            {"MouseDown(1,0,1,1)", "Click", "MouseDown(1,0,1,1)", "Click", "MouseDown(1,0,1,1)", "Click",
                "MouseUp(1,0,1,1)"}},
        {"Enter and Return, a held key clicking once", {},
            [](qelButton *b) {
                for (int code : {Qt::Key_Return, Qt::Key_Enter}) {
                    key(b, QEvent::KeyPress, code);
                    key(b, QEvent::KeyPress, code, true);
                    key(b, QEvent::KeyRelease, code);
                }
            },
            {"Click", "Click"}},
        {"left click", {}, [](qelButton *b) { click(b); }, {"MouseDown(1,0,5,6)", "MouseUp(1,0,5,6)", "Click"}},
        {"right click", {}, [](qelButton *b) { click(b, Qt::RightButton); },
            {"MouseDown(2,0,5,6)", "MouseUp(2,0,5,6)"}},
        {"double click", {},
            [](qelButton *b) {
                click(b);
                // The double click replaces a second press. It logs as MouseDown at (1,1), and no
                // Click follows its release.
                mouse(b, QEvent::MouseButtonDblClick, Qt::LeftButton);
                mouse(b, QEvent::MouseButtonRelease, Qt::LeftButton);
            },
            {"MouseDown(1,0,5,6)", "MouseUp(1,0,5,6)", "Click", "MouseDown(1,0,1,1)", "MouseUp(1,0,5,6)"}},
        {"release outside", {},
            [](qelButton *b) {
                mouse(b, QEvent::MouseButtonPress, Qt::LeftButton);
                // The release lands at x=300, past the 60-pixel width, so MouseUp still fires but
                // Click does not.
                mouse(b, QEvent::MouseButtonRelease, Qt::LeftButton, {300, 6});
            },
            {"MouseDown(1,0,5,6)", "MouseUp(1,0,300,6)"}},
        {"moves then leave", {},
            [](qelButton *b) {
                // Ten moves across the button raise a single MouseEnter, not one per move.
                for (int i = 0; i < 10; ++i)
                    move(b, {5 + i, 6});
                leave(b);
            },
            {"MouseEnter", "MouseLeave"}},
        {"a leave without an entry", {}, [](qelButton *b) { leave(b); }, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto button = makeButton(c.bag, 60, 24);
        Log log;
        record(*button, log);
        c.script(button.get());
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(qelButtonInput, ARightClickChangesNothingAndTheNextSpaceClicksWithoutToggling)
{
    auto button = makeButton({{"ButtonType", 1}}, 60, 24);
    // Captured before the right click so its painting can be compared unchanged afterwards.
    const QImage before = button->canvas().Image();
    Log log;
    record(*button, log);
    click(button.get(), Qt::RightButton);
    EXPECT_EQ(button->canvas().Image(), before);
    EXPECT_EQ(button->state(), qelButton::StateNormal);
    // Cleared so the check sees only the Space press. Its Click comes on the press itself, and
    // Value stays false.
    log.clear();
    space(button.get(), QEvent::KeyPress);
    EXPECT_EQ(log, (Log {"MouseDown(1,0,1,1)", "Click"}));
    EXPECT_FALSE(button->Value());
    space(button.get(), QEvent::KeyRelease);
    EXPECT_EQ(button->lastButton(), 1);
}

TEST_F(qelButtonInput, AToggleShowsPressedWhenOnAndHotWhenOff)
{
    // ButtonType 1 is the kind that toggles Value on a click in these tests.
    auto button = makeButton({{"ButtonType", 1}, {"Style", 8}}, 60, 24);
    click(button.get());
    EXPECT_TRUE(button->Value());
    EXPECT_EQ(button->state(), qelButton::StatePressed);
    // the pressed look: the light edge at the bottom
    ExpectPixels(button->canvas(), {{10, 21, 0xFFFFFF}});
    click(button.get());
    EXPECT_FALSE(button->Value());
    EXPECT_EQ(button->state(), qelButton::StateHot);
    ExpectPixels(button->canvas(), {{10, 1, 0xFFFFFF}});
}

TEST_F(qelButtonInput, HoverGoesHotOnTheFirstMoveAndNormalOnLeave)
{
    auto button = makeButton({{"Style", 8}}, 60, 24);
    EXPECT_EQ(button->state(), qelButton::StateNormal);
    move(button.get());
    EXPECT_TRUE(button->inControl());
    EXPECT_EQ(button->state(), qelButton::StateHot);
    leave(button.get());
    EXPECT_FALSE(button->inControl());
    EXPECT_EQ(button->state(), qelButton::StateNormal);
}

TEST_F(qelButtonInput, NoHoverAtDesignTimeOrWhileDisabled)
{
    // SetUserMode is static and is switched back at once, so the disabled button below is made in
    // user mode.
    qelButton::SetUserMode(false);
    auto design = makeButton({}, 60, 24);
    qelButton::SetUserMode(true);
    Log log;
    record(*design, log);
    move(design.get());
    EXPECT_TRUE(log.isEmpty());

    auto disabled = makeButton({{"Enabled", false}}, 60, 24);
    // Both buttons write into the same log, so it stays empty only if neither raised anything.
    record(*disabled, log);
    move(disabled.get());
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(disabled->tipWindow(), nullptr);
}

TEST_F(qelButtonInput, EachEntryMakesAFreshTooltipWindowWithTheButtonsSettings)
{
    // ttForeColor is stored as a system colour reference. The window is expected to resolve it
    // through SysColors to the current highlight colour. ToolTipIcon 2 maps to IconWarning, and
    // ToolTipType 1 to a balloon.
    auto button = makeButton(
        {{"ToolTipText", "Copy the meaning"}, {"Tooltiptitle", "Copy"}, {"ToolTipIcon", 2}, {"ToolTipType", 1},
            {"ttBackColor", qlonglong(rgb(1, 2, 3))}, {"ttForeColor", qlonglong(systemColorRef(COLOR_HIGHLIGHT))}},
        60, 24);
    EXPECT_EQ(button->tipWindow(), nullptr);
    move(button.get());
    TipWindow *first = button->tipWindow();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text(), QStringLiteral("Copy the meaning"));
    EXPECT_EQ(first->title(), QStringLiteral("Copy"));
    EXPECT_EQ(first->titleIcon(), TipWindow::IconWarning);
    EXPECT_TRUE(first->isBalloon());
    EXPECT_EQ(first->bkColor(), rgb(1, 2, 3));
    EXPECT_EQ(first->textColor(), SysColors::Get(COLOR_HIGHLIGHT));
    EXPECT_EQ(first->owner(), button.get());
    EXPECT_TRUE(first->windowFlags() & Qt::ToolTip);

    // A second move while still inside keeps the same window. Only a leave followed by a new entry
    // builds another one.
    move(button.get());
    EXPECT_EQ(button->tipWindow(), first);
    leave(button.get());
    move(button.get());
    EXPECT_NE(button->tipWindow(), first);
}

TEST_F(qelButtonInput, TooltipColoursOfZeroKeepTheTooltipsOwn)
{
    // Zero colours leave the system info colours in place, and ToolTipType 0 gives a plain window
    // rather than a balloon.
    auto button
        = makeButton({{"ToolTipText", "x"}, {"ToolTipType", 0}, {"ttBackColor", 0}, {"ttForeColor", 0}}, 60, 24);
    move(button.get());
    ASSERT_NE(button->tipWindow(), nullptr);
    EXPECT_FALSE(button->tipWindow()->isBalloon());
    EXPECT_EQ(button->tipWindow()->bkColor(), SysColors::Get(COLOR_INFOBK));
    EXPECT_EQ(button->tipWindow()->textColor(), SysColors::Get(COLOR_INFOTEXT));
}

TEST_F(qelButtonInput, AnEmptyTooltipStillMakesItsWindowButShowsNothing)
{
    auto button = makeButton({}, 60, 24);
    move(button.get());
    ASSERT_NE(button->tipWindow(), nullptr);
    // With no text, showAt keeps the window hidden. With text it shows, and a mouse press on the
    // button hides it again.
    button->tipWindow()->showAt(QPoint(10, 10));
    EXPECT_FALSE(button->tipWindow()->isVisible());

    auto withText = makeButton({{"ToolTipText", "Speak"}}, 60, 24);
    move(withText.get());
    withText->tipWindow()->showAt(QPoint(10, 10));
    EXPECT_TRUE(withText->tipWindow()->isVisible());
    mouse(withText.get(), QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_FALSE(withText->tipWindow()->isVisible());
}

TEST_F(qelButtonInput, FocusShowsStyleFivesFocusFrame)
{
    auto button = makeButton({{"Style", 5}}, 60, 24);
    // Pixel (5,1) takes a different colour while the button has focus and returns to the first
    // colour once focus leaves.
    ExpectPixels(button->canvas(), {{5, 1, rgb(252, 252, 251)}});
    QFocusEvent focusIn(QEvent::FocusIn);
    QCoreApplication::sendEvent(button.get(), &focusIn);
    EXPECT_TRUE(button->hasFocusFlag());
    ExpectPixels(button->canvas(), {{5, 1, rgb(206, 231, 255)}});
    QFocusEvent focusOut(QEvent::FocusOut);
    QCoreApplication::sendEvent(button.get(), &focusOut);
    ExpectPixels(button->canvas(), {{5, 1, rgb(252, 252, 251)}});
}

// Pressed from the keyboard with the pointer elsewhere, a button comes back up in its normal look, which shows
// the focus; with the pointer over it, it comes up hot.
TEST_F(qelButtonInput, AKeyboardPressWithThePointerElsewhereComesBackUpShowingTheFocus)
{
    for (bool pointerOver : {false, true}) {
        SCOPED_TRACE(pointerOver ? "pointer over the button" : "pointer elsewhere");
        auto button = makeButton({{"Style", 5}}, 60, 24);
        QFocusEvent focusIn(QEvent::FocusIn);
        QCoreApplication::sendEvent(button.get(), &focusIn);
        if (pointerOver)
            move(button.get());
        key(button.get(), QEvent::KeyPress, Qt::Key_Space);
        EXPECT_EQ(button->state(), qelButton::StatePressed);
        key(button.get(), QEvent::KeyRelease, Qt::Key_Space);
        EXPECT_EQ(button->state(), pointerOver ? qelButton::StateHot : qelButton::StateNormal);
        // Only the pointer-elsewhere run checks pixels, since that run ends in the normal look.
        if (!pointerOver)
            ExpectPixels(button->canvas(), {{5, 1, rgb(206, 231, 255)}});
    }
}

TEST_F(qelButtonInput, ShowingTakesOverTheContainersTooltipAndHidingGivesItBack)
{
    QWidget form;
    // The button is owned by form through Qt parenting, so the raw new is freed when form goes out
    // of scope.
    auto *button = new qelButton(&form);
    button->SetExtenderToolTipText(QStringLiteral("Look the word up"));
    button->ReadProperties({});
    form.show();
    // While the button is shown, the container's text sits in the button's own ToolTip and Qt's
    // toolTip stays empty. Hiding the button moves the text into toolTip, and showing it again
    // moves the text back.
    EXPECT_EQ(button->ToolTip(), QStringLiteral("Look the word up"));
    EXPECT_TRUE(button->toolTip().isEmpty());
    button->hide();
    EXPECT_EQ(button->toolTip(), QStringLiteral("Look the word up"));
    button->show();
    EXPECT_EQ(button->ToolTip(), QStringLiteral("Look the word up"));
    EXPECT_TRUE(button->toolTip().isEmpty());
}

TEST_F(qelButtonInput, ATooltipSetInCodeSurvivesShowingWithAnEmptyContainerText)
{
    QWidget form;
    auto *button = new qelButton(&form);
    button->ReadProperties({});
    // Set after ReadProperties, this text must not be overwritten by the empty container text when
    // the form is shown.
    button->SetToolTip(QStringLiteral("Speak the word"));
    form.show();
    EXPECT_EQ(button->ToolTip(), QStringLiteral("Speak the word"));
}

TEST_F(qelButtonInput, ThemeAndColourChangesRepaint)
{
    auto button = makeButton({{"Style", 8}}, 60, 24);
    SysColorTable table = SysColors::classicTable();
    table[COLOR_BTNFACE] = rgb(100, 100, 100);
    // The new face colour takes effect once PaletteChange is sent. The checked pixel shows the
    // repaint.
    SysColors::setTable(table);
    QEvent change(QEvent::PaletteChange);
    QCoreApplication::sendEvent(button.get(), &change);
    ExpectPixels(button->canvas(), {{10, 1, rgb(196, 196, 196)}});
}

TEST_F(qelButtonInput, TheCaptionsAccessKeyPressesAShownEnabledButton)
{
    QWidget window;
    auto *save = new qelButton(&window);
    save->ReadProperties(PropertyBag {{QStringLiteral("Caption"), QStringLiteral("&Save")}});
    auto *both = new qelButton(&window);
    both->ReadProperties(PropertyBag {{QStringLiteral("Caption"), QStringLiteral("Fish && Chips")}});
    save->setGeometry(0, 0, 60, 24);
    both->setGeometry(0, 30, 60, 24);
    Log log;
    record(*save, log);
    Log bothLog;
    record(*both, bothLog);
    window.show();
    window.activateWindow();
    // Alt key clicks are sent to the window, so it has to be active first. The test stops here if
    // it never becomes active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    QTest::keyClick(&window, Qt::Key_S, Qt::AltModifier);
    // The access key produces a keyboard-style press at (1,1) and gives the button focus. It
    // leaves the button in the normal state, not pressed.
    EXPECT_EQ(log, (Log {"MouseDown(1,0,1,1)", "MouseUp(1,0,1,1)", "Click"}));
    EXPECT_TRUE(save->hasFocus());
    EXPECT_EQ(save->state(), qelButton::StateNormal);
    // "&&" is an ampersand, not an access key
    QTest::keyClick(&window, Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(bothLog.isEmpty());

    // a changed caption takes its own key; a hidden or disabled button takes none
    log.clear();
    // After the caption changes, Alt+S no longer reaches the button but Alt+V does, giving exactly
    // one Click.
    save->SetCaption(QStringLiteral("Sa&ve"));
    QTest::keyClick(&window, Qt::Key_S, Qt::AltModifier);
    QTest::keyClick(&window, Qt::Key_V, Qt::AltModifier);
    EXPECT_EQ(log.count(QStringLiteral("Click")), 1);
    const std::function<void()> offs[] = {
        [save] { save->SetEnabled(false); },
        [save] {
            save->SetEnabled(true);
            save->hide();
        },
    };
    // The steps run in order: the second re-enables the button before hiding it, so disabled and
    // hidden are each tested alone.
    for (const auto &off : offs) {
        log.clear();
        off();
        QTest::keyClick(&window, Qt::Key_V, Qt::AltModifier);
        EXPECT_TRUE(log.isEmpty());
    }
}
