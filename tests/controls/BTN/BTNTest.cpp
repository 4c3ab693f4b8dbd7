/*
 * Tests for BTN using GoogleTest. The fixture places a 150 by 60 pixel BTN in a 400 by 300 holder
 * with a 13-point font, installs the classic system-colour table, and writes each raised event to
 * a text log. Positions are compared in twips at 15 per pixel: for example, a 60 pixel height is
 * 900 twips. The tests cover the caption being centred and moving while a mouse button is held,
 * the order of mouse and key events, how enabling works, property change notices, saving and
 * loading, and painting.
 */
#include "controls/BTN/BTN.h"

#include "controls/BTN/BTNLabel.h"
#include "controls/BTN/BTNShape.h"
#include "platform/core/VbRound.h"
#include "platform/core/VirtualKeys.h"
#include "platform/ui/ControlSite.h"
#include "platform/ui/PropertyBag.h"
#include "tests/support/FakeMessageBox.h"

#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace qel;

namespace {

using Log = std::vector<std::string>;

class BTNTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The classic table gives fixed values to the 0x8000xxxx system colours that later checks
        // rely on. TearDown restores the default table so other tests are not affected.
        SysColors::setTable(SysColors::classicTable());
        // A 13-point holder font differs from the control's own default (9-point bold), so a test
        // can tell when the control takes the holder's font.
        holderFont.setPointSize(13);
        holder.setFont(holderFont);
        holder.resize(400, 300);
        button = new BTN(site, &holder);
        button->move(10, 10);
        button->resize(150, 60);
        holder.show();
        logEvents();
    }
    void TearDown() override { SysColors::setTable(std::nullopt); }

    // Every event of the control as a line of text, in the order raised.
    void logEvents()
    {
        const auto mouse = [this](const char *name) {
            // Each mouse line records the button and shift values, x and y cut to integers, and
            // the caption's Left at the moment the event is raised. The Left value shows whether
            // the caption had already moved.
            return [this, name](std::int16_t b, std::int16_t s, float x, float y) {
                log.push_back(std::string(name) + " " + std::to_string(b) + " " + std::to_string(s) + " "
                    + std::to_string(int(x)) + " " + std::to_string(int(y)) + " at "
                    + std::to_string(int(button->Label1->Left())));
            };
        };
        QObject::connect(button, &BTN::MouseDown, button, mouse("down"));
        QObject::connect(button, &BTN::MouseUp, button, mouse("up"));
        QObject::connect(button, &BTN::MouseMove, button, mouse("move"));
        QObject::connect(button, &BTN::Click, button, [this] { log.push_back("click"); });
        QObject::connect(button, &BTN::DblClick, button, [this] { log.push_back("dblclick"); });
        QObject::connect(button, &BTN::KeyDown, button, [this](std::int16_t code, std::int16_t shift) {
            log.push_back("keydown " + std::to_string(code) + " " + std::to_string(shift));
        });
        QObject::connect(button, &BTN::KeyPress, button,
            [this](std::int16_t ascii) { log.push_back("keypress " + std::to_string(ascii)); });
        QObject::connect(button, &BTN::KeyUp, button, [this](std::int16_t code, std::int16_t shift) {
            log.push_back("keyup " + std::to_string(code) + " " + std::to_string(shift));
        });
    }

    // The caption's place when centred in the control's twips height.
    double centredTop() const { return (button->height() * 15 - button->Label1->Height()) / 2; }

    // Declared before site, which takes a reference to it, so it is built first and destroyed
    // last.
    qel::test::FakeMessageBox messages {QStringLiteral("translator")};
    ControlSite site {messages};
    QFont holderFont;
    QWidget holder;
    // Parented to holder, so holder's destructor deletes it and TearDown has nothing to free.
    BTN *button = nullptr;
    Log log;
};

} // namespace

TEST_F(BTNTest, ANewControlShowsTheFormsSettings)
{
    BTN fresh(site);
    // 3840 / 15 = 256 and 2880 / 15 = 192.
    EXPECT_EQ(fresh.size(), QSize(256, 192)); // 3840 x 2880 twips
    EXPECT_EQ(fresh.BackColor(), 0x80000005u);
    EXPECT_EQ(fresh.ForeColor(), 0x80000012u);
    EXPECT_EQ(fresh.BorderColor(), 0x00D88D43u);
    EXPECT_EQ(fresh.Shape1->BorderWidth(), 3);
    EXPECT_EQ(fresh.BorderStyle(), 1);
    EXPECT_EQ(fresh.BackStyle(), 1);
    EXPECT_TRUE(fresh.Enabled());
    EXPECT_EQ(fresh.Caption(), QStringLiteral("Label1"));
    EXPECT_EQ(fresh.Font().family(), QStringLiteral("Segoe UI"));
    EXPECT_EQ(fresh.Font().pointSize(), 9);
    EXPECT_TRUE(fresh.Font().bold());
    EXPECT_EQ(fresh.Label1->alignment(), Qt::AlignHCenter | Qt::AlignTop);
    EXPECT_EQ(fresh.Label1->Left(), 120);
    EXPECT_EQ(fresh.Label1->Top(), 480);
    EXPECT_EQ(fresh.Label1->Height(), 252);
    // 2052 / 15 = 136.8 and 1212 / 15 = 80.8, both rounded up to the nearest pixel.
    EXPECT_EQ(fresh.Shape1->geometry(), QRect(0, 0, 137, 81)); // 2052 x 1212 twips
    EXPECT_EQ(fresh.findChild<BTNLabel *>(QStringLiteral("Label1")), fresh.Label1);
    EXPECT_EQ(fresh.findChild<BTNShape *>(QStringLiteral("Shape1")), fresh.Shape1);
}

TEST_F(BTNTest, ResizingSpreadsTheBorderAndCentresTheCaption)
{
    // For 81 pixels: (1215 - 252) / 2 = 481.5 twips, and vbRound(481.5 / 15) = vbRound(32.1) = 32.
    // For 10 pixels: (150 - 252) / 2 = -51 twips, so a caption taller than the control sits above
    // its top edge, at vbRound(-3.4) = -3.
    const std::pair<QSize, double> cases[] = {
        {QSize(150, 60), 324}, // (900 - 252) / 2
        {QSize(100, 81), 481.5}, // half a twip: shown at the nearest pixel
        {QSize(40, 10), -51},
    };
    for (const auto &[size, top] : cases) {
        SCOPED_TRACE(size.height());
        button->resize(size);
        EXPECT_EQ(button->Shape1->geometry(), QRect(QPoint(0, 0), size));
        EXPECT_EQ(button->Label1->Left(), 0);
        EXPECT_EQ(button->Label1->Top(), top);
        EXPECT_EQ(button->Label1->Width(), size.width() * 15);
        EXPECT_EQ(button->Label1->Height(), 252);
        // 252 twips is 16.8 pixels, which is shown as 17.
        EXPECT_EQ(button->Label1->geometry(), QRect(0, qel::vbRound(top / 15), size.width(), 17));
    }
}

TEST_F(BTNTest, HoldingAButtonMovesTheCaptionByTenTwipsPerPressAndReleasingCentresIt)
{
    const std::pair<const char *, std::function<QWidget *(BTN *)>> parts[] = {
        {"the control", [](BTN *b) -> QWidget * { return b; }},
        {"its caption", [](BTN *b) -> QWidget * { return b->Label1; }},
    };
    for (const auto &[name, part] : parts) {
        SCOPED_TRACE(name);
        QWidget *target = part(button);
        // The point is given in the coordinates of the widget that receives the event.
        const QPoint at = target == button ? QPoint(5, 5) : QPoint(40, 5);
        QTest::mousePress(target, Qt::LeftButton, {}, at);
        EXPECT_EQ(button->Label1->Left(), 10);
        EXPECT_EQ(button->Label1->Top(), centredTop() + 10);
        // a second button before the release moves it once more
        QMouseEvent second(QEvent::MouseButtonPress, at, target->mapToGlobal(QPointF(at)), Qt::RightButton,
            Qt::LeftButton | Qt::RightButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &second);
        EXPECT_EQ(button->Label1->Left(), 20);
        EXPECT_EQ(button->Label1->Top(), centredTop() + 20);
        QTest::mouseRelease(target, Qt::LeftButton, {}, at);
        EXPECT_EQ(button->Label1->Left(), 0);
        EXPECT_EQ(button->Label1->Top(), centredTop());
        // Releasing the right button as well leaves no button held, so the next part of the loop
        // starts from a clean state.
        QMouseEvent last(QEvent::MouseButtonRelease, at, target->mapToGlobal(QPointF(at)), Qt::RightButton,
            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &last);
    }
}

TEST_F(BTNTest, AClickOnTheControlRaisesDownThenUpThenClickInTwipsOfTheControl)
{
    // Point (6, 4) is 90 by 60 twips. Shift is reported as 1 and the left button as 1.
    QTest::mouseClick(button, Qt::LeftButton, Qt::ShiftModifier, QPoint(6, 4));
    // the press is raised before the caption moves, the release before it moves back
    EXPECT_EQ(log, (Log {"down 1 1 90 60 at 0", "up 1 1 90 60 at 10", "click"}));
}

TEST_F(BTNTest, AClickOnTheCaptionRaisesItsEventsInTwipsOfTheCaption)
{
    const QPoint at(30, 3);
    QTest::mouseClick(button->Label1, Qt::LeftButton, Qt::ControlModifier, at);
    // The point is measured from the caption's own corner: (30, 3) becomes 450 by 45, and Control
    // is reported as 2.
    EXPECT_EQ(log, (Log {"down 1 2 450 45 at 0", "up 1 2 450 45 at 10", "click"}));
}

TEST_F(BTNTest, OnlyTheLeftButtonClicks)
{
    const std::pair<const char *, std::function<QWidget *(BTN *)>> parts[] = {
        {"the control", [](BTN *b) -> QWidget * { return b; }},
        {"its caption", [](BTN *b) -> QWidget * { return b->Label1; }},
    };
    for (const auto &[name, part] : parts) {
        SCOPED_TRACE(name);
        log.clear();
        // With the right button, button 2 raises down and up but no click, so the log has exactly
        // two lines.
        QTest::mouseClick(part(button), Qt::RightButton, {}, QPoint(3, 3));
        ASSERT_EQ(log.size(), 2u);
        EXPECT_EQ(log[0].substr(0, 7), "down 2 ");
        EXPECT_EQ(log[1].substr(0, 5), "up 2 ");
    }
}

TEST_F(BTNTest, ADoubleClickRaisesOneClickThenDblClick)
{
    for (QWidget *part : {static_cast<QWidget *>(button), static_cast<QWidget *>(button->Label1)}) {
        SCOPED_TRACE(part->objectName().toStdString());
        log.clear();
        // as the system delivers a double click: the second press comes as the double click
        const QPointF at(4, 4);
        // The double-click press raises no down of its own: the expected log is down, up, click,
        // dblclick, up. The caption is also back in place at the end.
        const std::pair<QEvent::Type, Qt::MouseButtons> sequence[]
            = {{QEvent::MouseButtonPress, Qt::LeftButton}, {QEvent::MouseButtonRelease, Qt::NoButton},
                {QEvent::MouseButtonDblClick, Qt::LeftButton}, {QEvent::MouseButtonRelease, Qt::NoButton}};
        for (const auto &[type, held] : sequence) {
            QMouseEvent event(type, at, part->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
            QCoreApplication::sendEvent(part, &event);
        }
        ASSERT_EQ(log.size(), 5u);
        EXPECT_EQ(log[0].substr(0, 5), "down ");
        EXPECT_EQ(log[1].substr(0, 3), "up ");
        EXPECT_EQ(log[2], "click");
        EXPECT_EQ(log[3], "dblclick");
        EXPECT_EQ(log[4].substr(0, 3), "up ");
        EXPECT_EQ(button->Label1->Left(), 0);
    }
}

TEST_F(BTNTest, MovesAreRaisedWithTheButtonsHeld)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 3), button->mapToGlobal(QPointF(2, 3)), Qt::NoButton,
        Qt::LeftButton | Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(button, &move);
    QMouseEvent over(QEvent::MouseMove, QPointF(1, 1), button->Label1->mapToGlobal(QPointF(1, 1)), Qt::NoButton,
        Qt::NoButton, Qt::AltModifier);
    QCoreApplication::sendEvent(button->Label1, &over);
    // Left and right held together report 3. Alt reports shift 4 with no button. (1, 1) on the
    // caption is 15 by 15 twips.
    EXPECT_EQ(log, (Log {"move 3 0 30 45 at 0", "move 0 4 15 15 at 0"}));
}

TEST_F(BTNTest, KeysAreRaisedWithTheirCodesAndCharacters)
{
    const std::tuple<QEvent::Type, int, Qt::KeyboardModifiers, QString, bool> keys[] = {
        {QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"), false},
        {QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"), true}, // held: the press repeats
        {QEvent::KeyRelease, Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"), true},
        {QEvent::KeyRelease, Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"), false},
        {QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier, QString(), false},
        {QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier, QString(), false},
    };
    for (const auto &[type, key, modifiers, text, repeat] : keys) {
        QKeyEvent event(type, key, modifiers, text, repeat);
        QCoreApplication::sendEvent(button, &event);
    }
    // Each press, including the repeat, raises keydown then keypress. Only the final release
    // raises keyup; the release marked as a repeat raises nothing. F1 has no text, so it raises no
    // keypress.
    EXPECT_EQ(log,
        (Log {"keydown 65 1", "keypress 65", "keydown 65 1", "keypress 65", "keyup 65 1",
            "keydown " + std::to_string(VirtualKeys::VK_F1) + " 0",
            "keyup " + std::to_string(VirtualKeys::VK_F1) + " 0"}));
}

TEST_F(BTNTest, ADisabledControlRaisesNothingButKeepsItsOwnSetting)
{
    button->SetEnabled(false);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(button->Label1, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(button->Enabled());
    button->SetEnabled(true);
    // Disabling the holder makes the control inactive on screen, but Enabled() still reports the
    // control's own setting.
    holder.setEnabled(false);
    EXPECT_TRUE(button->Enabled());
}

TEST_F(BTNTest, EverySetterAnnouncesItsPropertyAndTheGetterReadsItBack)
{
    QFont font(QStringLiteral("DejaVu Sans"), 11);
    struct Case
    {
        const char *key;
        std::function<void(BTN &)> set;
        std::function<bool(const BTN &)> check;
    };
    const Case cases[] = {
        {"BackColor", [](BTN &b) { b.SetBackColor(0x112233); }, [](const BTN &b) { return b.BackColor() == 0x112233; }},
        {"ForeColor", [](BTN &b) { b.SetForeColor(0x445566); }, [](const BTN &b) { return b.ForeColor() == 0x445566; }},
        {"Enabled", [](BTN &b) { b.SetEnabled(false); }, [](const BTN &b) { return !b.Enabled(); }},
        {"Font", [&font](BTN &b) { b.SetFont(font); }, [&font](const BTN &b) { return b.Font() == font; }},
        {"BackStyle", [](BTN &b) { b.SetBackStyle(0); }, [](const BTN &b) { return b.BackStyle() == 0; }},
        {"BorderStyle", [](BTN &b) { b.SetBorderStyle(3); }, [](const BTN &b) { return b.BorderStyle() == 3; }},
        {"Caption", [](BTN &b) { b.SetCaption(QStringLiteral("Go && see")); },
            [](const BTN &b) { return b.Caption() == QStringLiteral("Go && see") && b.Label1->text() == "Go & see"; }},
        {"BorderColor", [](BTN &b) { b.SetBorderColor(0x778899); },
            [](const BTN &b) { return b.BorderColor() == 0x778899; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        BTN control(site);
        // Each setter must announce its property exactly once, by name, as the first argument of
        // PropertyChanged.
        QSignalSpy spy(&control, &BTN::PropertyChanged);
        c.set(control);
        ASSERT_EQ(spy.count(), 1);
        EXPECT_EQ(spy.front().front().toString(), QString::fromLatin1(c.key));
        EXPECT_TRUE(c.check(control));
    }
}

TEST_F(BTNTest, ALongerCaptionStaysCentredAcrossTheWidth)
{
    button->SetCaption(QStringLiteral("A much longer caption than before"));
    EXPECT_EQ(button->Label1->geometry().left(), 0);
    EXPECT_EQ(button->Label1->geometry().width(), button->width());
    EXPECT_EQ(button->Label1->Height(), 252);
    EXPECT_TRUE(button->Label1->alignment() & Qt::AlignHCenter);
}

TEST_F(BTNTest, SavedPropertiesWithNoEntriesGiveEveryDefault)
{
    button->ReadProperties(PropertyBag {});
    // This default, 0x8000000F, differs from the 0x80000005 of a new control. The font also comes
    // from the holder and not from the new control's default.
    EXPECT_EQ(button->BackColor(), 0x8000000Fu); // not the form's window colour
    EXPECT_EQ(button->ForeColor(), 0x80000012u);
    EXPECT_TRUE(button->Enabled());
    EXPECT_EQ(button->Font(), holderFont);
    EXPECT_EQ(button->BackStyle(), 1);
    EXPECT_EQ(button->BorderStyle(), 1);
    EXPECT_EQ(button->Caption(), QStringLiteral("Label1"));
    // 14191939 is 0x00D88D43 in decimal, the same border colour a new control has.
    EXPECT_EQ(button->BorderColor(), 14191939u);
    // and write nothing back
    PropertyBag bag;
    button->WriteProperties(bag);
    EXPECT_TRUE(bag.isEmpty());
}

TEST_F(BTNTest, SettingsAreWrittenInOrderWhenNotTheirDefaultsAndReadBack)
{
    QFont font(QStringLiteral("DejaVu Serif"), 12);
    // Setting the default value leaves BackColor out of the written keys that follow.
    button->SetBackColor(0x8000000F); // the default: no entry
    button->SetForeColor(0x010203);
    button->SetEnabled(false);
    button->SetFont(font);
    button->SetBackStyle(0);
    button->SetBorderStyle(2);
    button->SetCaption(QStringLiteral("OK"));
    button->SetBorderColor(0x00FF00);
    PropertyBag bag;
    button->WriteProperties(bag);
    EXPECT_EQ(bag.keys(),
        (QStringList {"ForeColor", "Enabled", "Font", "BackStyle", "BorderStyle", "Caption", "BorderColor"}));
    BTN copy(site, &holder);
    copy.ReadProperties(bag);
    EXPECT_EQ(copy.BackColor(), 0x8000000Fu);
    EXPECT_EQ(copy.ForeColor(), 0x010203u);
    EXPECT_FALSE(copy.Enabled());
    EXPECT_EQ(copy.Font(), font);
    EXPECT_EQ(copy.BackStyle(), 0);
    EXPECT_EQ(copy.BorderStyle(), 2);
    EXPECT_EQ(copy.Caption(), QStringLiteral("OK"));
    EXPECT_EQ(copy.BorderColor(), 0x00FF00u);
}

TEST_F(BTNTest, StoredValuesThatDoNotFitReadAsTheirDefaults)
{
    // A number too large, text where a number or font belongs, and the text "False" are all given
    // here. Only Enabled is read as the value stored; each of the others keeps its default.
    button->ReadProperties(PropertyBag {{"BackStyle", 70000}, {"BorderStyle", "dashed"}, {"Enabled", "False"},
        {"BackColor", "red"}, {"Font", "Arial"}});
    EXPECT_EQ(button->Font(), holderFont);
    EXPECT_EQ(button->BackStyle(), 1);
    EXPECT_EQ(button->BorderStyle(), 1);
    EXPECT_FALSE(button->Enabled());
    EXPECT_EQ(button->BackColor(), 0x8000000Fu);
}

TEST_F(BTNTest, TheBorderAndTheBackgroundAreDrawnInTheirColours)
{
    button->SetBackColor(0x80000005); // the system window colour, white in the classic scheme
    // Colour values hold red in the low byte, so 0x0000FF paints pure red.
    button->SetBorderColor(0x0000FF);
    button->SetCaption(QString());
    const QImage opaque = button->grab().toImage();
    // The border is 3 pixels wide: (2, 2) and (147, 30), that is 150 - 3, are red, while (3, 3) is
    // already the white background.
    for (const QPoint at : {QPoint(0, 0), QPoint(2, 2), QPoint(149, 59), QPoint(147, 30), QPoint(75, 0)})
        EXPECT_EQ(opaque.pixel(at), qRgb(255, 0, 0)) << at.x() << "," << at.y();
    EXPECT_EQ(opaque.pixel(3, 3), qRgb(255, 255, 255));
    EXPECT_EQ(opaque.pixel(75, 30), qRgb(255, 255, 255));
    // Border style 0 draws no border, so the corner pixel shows the background.
    button->SetBorderStyle(0);
    EXPECT_EQ(button->grab().toImage().pixel(0, 0), qRgb(255, 255, 255));
}

TEST_F(BTNTest, RefreshRepaintsAtOnce)
{
    int paints = 0;
    struct Counter final : QObject
    {
        int &count;
        explicit Counter(int &c)
            : count(c)
        {
        }
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                ++count;
            return false;
        }
    } counter(paints);
    // A window that is not yet exposed does not paint, so the count could stay at 0 however
    // Refresh behaves.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&holder));
    button->installEventFilter(&counter);
    button->Refresh();
    // No event loop runs between the call and this check, so the paint must happen inside Refresh
    // itself.
    EXPECT_EQ(paints, 1);
}
