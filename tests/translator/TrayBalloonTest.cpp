/*
 * Exercises ctlSysTrayBalloon against a FakeTrayBackend. Each test gets a control numbered in a
 * counter private to that test, plus an EventLog that turns every signal and foreground request
 * into one line of text. Tests drive the control either through CallBackProc, with window messages
 * and the control's own timer ids, or through the fake tray's activation and message-click
 * signals. They then compare the log, the fake's recorded calls and the control's record. The show
 * helper adds the icon and clears both the log and the tray's calls, so each check sees only what
 * the test step caused.
 */
#include "platform/hook/Messages.h"
#include "platform/tray/FakeTrayBackend.h"
#include "translator/tray/ctlSysTrayBalloon.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

using namespace translator;
using qel::FakeTrayBackend;
using qel::TrayBackend;

namespace {

using C = ctlSysTrayBalloon;

// A plain 16 by 16 icon of one colour, so icons can be told apart by their cacheKey.
QIcon solidIcon(Qt::GlobalColor colour)
{
    QPixmap picture(16, 16);
    picture.fill(colour);
    return QIcon(picture);
}

// Each test numbers in its own counter, so parallel runs and the program itself never meet.
QString counterName()
{
    // The pid keeps parallel processes apart and the test name keeps tests apart, so the first
    // control in every test starts at ID 1.
    const auto *test = ::testing::UnitTest::GetInstance()->current_test_info();
    return QStringLiteral("QelTrayTest-%1-%2").arg(QCoreApplication::applicationPid()).arg(QLatin1String(test->name()));
}

// Every event of the control as one line, in order, with the foreground requests among them.
class EventLog
{
public:
    explicit EventLog(ctlSysTrayBalloon &control)
    {
        // Passing m_context as the receiver ties every connection to this log. When the log is
        // destroyed, its QObject goes with it and Qt drops the connections, so no lambda runs on a
        // destroyed log.
        QObject::connect(&control, &C::MouseMove, &m_context, [this] { lines << "MouseMove"; });
        QObject::connect(&control, &C::Click, &m_context, [this] { lines << "Click"; });
        QObject::connect(&control, &C::DblClick, &m_context,
            [this](int button) { lines << QStringLiteral("DblClick(%1)").arg(button); });
        QObject::connect(&control, &C::MouseDown, &m_context,
            [this](int button) { lines << QStringLiteral("MouseDown(%1)").arg(button); });
        QObject::connect(&control, &C::MouseUp, &m_context,
            [this](int button) { lines << QStringLiteral("MouseUp(%1)").arg(button); });
        QObject::connect(&control, &C::BalloonTimeOut, &m_context, [this] { lines << "BalloonTimeOut"; });
        QObject::connect(&control, &C::BalloonClicked, &m_context, [this] { lines << "BalloonClicked"; });
        QObject::connect(&control, &C::BalloonShow, &m_context, [this] { lines << "BalloonShow"; });
        QObject::connect(&control, &C::BalloonClosed, &m_context, [this] { lines << "BalloonClosed"; });
        QObject::connect(
            &control, &C::PgmError, &m_context, [this](const QString &source, int code, const QString &description) {
                lines << QStringLiteral("PgmError(%1, %2, %3)").arg(source).arg(code).arg(description);
            });
        // The foreground request is a callback rather than a signal, and it is logged in the same
        // list so its place among the mouse events can be checked.
        control.setForegroundRequest([this] { lines << "foreground"; });
    }

    // Returns the lines gathered so far and leaves the list empty, so each take sees only the
    // events since the previous one.
    QStringList take() { return std::exchange(lines, {}); }

    QStringList lines;

private:
    QObject m_context;
};

class TrayBalloon : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The control is built over the fixture's fake tray, so every call it makes to the desktop
        // lands in tray.calls.
        control = std::make_unique<ctlSysTrayBalloon>(tray, counterName());
        log = std::make_unique<EventLog>(*control);
    }

    void show()
    {
        // An icon must be set first, because SysTrayAddIcon without one fails, as
        // MethodsThatCannotWorkReportPgmError checks.
        control->SetIconPicture(solidIcon(Qt::red));
        ASSERT_TRUE(control->SysTrayAddIcon());
        tray.calls.clear();
        log->take();
    }

    FakeTrayBackend tray;
    std::unique_ptr<ctlSysTrayBalloon> control;
    std::unique_ptr<EventLog> log;
};

} // namespace

TEST_F(TrayBalloon, InstancesNumberThemselvesInTheSharedCounter)
{
    // The first control takes ID 1 and ids from 1000 upwards. The second control's icon id is
    // 1004, four above the first.
    EXPECT_EQ(control->ID(), 1);
    EXPECT_EQ(control->iconId(), 1000);
    EXPECT_EQ(control->watchdogId(), 1001);
    EXPECT_EQ(control->blinkTimerId(), 1003);
    ctlSysTrayBalloon second(tray, counterName());
    EXPECT_EQ(second.ID(), 2);
    EXPECT_EQ(second.iconId(), 1004);

    // A second increment on a numbered control is refused: it returns 0, reports error -3 and
    // leaves the ID at 1.
    EXPECT_EQ(control->SingletonIncrement(), 0);
    EXPECT_EQ(log->take(), QStringList {"PgmError(SingletonIncrement, -3, Utilisation incorrecte de la fonction)"});
    EXPECT_EQ(control->ID(), 1);
}

TEST_F(TrayBalloon, MethodsThatCannotWorkReportPgmError)
{
    struct Case
    {
        const char *name;
        std::function<void(ctlSysTrayBalloon &)> call;
        QString error;
    };
    // Each case runs on a control whose icon was never added, so none may reach the tray, and the
    // check after the loop proves that.
    const Case notShown[] = {
        {"add without icon", [](C &c) { EXPECT_FALSE(c.SysTrayAddIcon()); }, "PgmError(Initialize, 0, )"},
        {"remove", [](C &c) { EXPECT_FALSE(c.SysTrayRemoveIcon()); },
            "PgmError(SysTrayRemoveIcon, -1, SysTray non chargé)"},
        {"balloon", [](C &c) { EXPECT_FALSE(c.BalloonTipShow("t", "m", 1, 1000)); },
            "PgmError(BalloonTipShow, -1, SysTray non chargé)"},
        {"blink", [](C &c) { c.BlinkStart(300); }, "PgmError(BlinkStart, -1, SysTray non démarré)"},
    };
    for (const Case &c : notShown) {
        SCOPED_TRACE(c.name);
        c.call(*control);
        EXPECT_EQ(log->take(), QStringList {c.error});
    }
    EXPECT_TRUE(tray.calls.isEmpty());

    show();
    // Adding an icon that is already shown fails with code -1 but leaves the tray visible and the
    // control shown. Only the start of the message is checked.
    EXPECT_FALSE(control->SysTrayAddIcon());
    const QStringList twice = log->take();
    ASSERT_EQ(twice.size(), 1);
    EXPECT_TRUE(twice[0].startsWith("PgmError(SysTrayAddIcon, -1, "));
    EXPECT_TRUE(tray.visible);
    EXPECT_TRUE(control->isShown());
}

TEST_F(TrayBalloon, ABlinkBackToAMissingStandardIconStopsTheTimer)
{
    show();
    control->SetBlinkIconPicture(solidIcon(Qt::blue));
    control->BlinkStart(250);
    // Clearing the standard icon after the blink has started sets up the failure on the second
    // tick.
    control->SetIconPicture(QIcon());
    // The first tick swaps to the blink icon, which is still set, so nothing is reported.
    control->CallBackProc(control.get(), qel::WM::TIMER, control->blinkTimerId(), 0);
    EXPECT_TRUE(log->take().isEmpty());
    // The second tick swaps back to the missing standard icon, which reports -2 and stops the
    // blink timer.
    control->CallBackProc(control.get(), qel::WM::TIMER, control->blinkTimerId(), 0);
    EXPECT_EQ(log->take(), QStringList {"PgmError(BlinkSwapIcons, -2, Icône standard non définie)"});
    EXPECT_FALSE(control->BlinkIsRunning());
}

TEST_F(TrayBalloon, AddingAndRemovingDriveTheTray)
{
    control->SetTooltip("qelDictionary");
    show();
    EXPECT_TRUE(tray.visible);
    EXPECT_EQ(tray.toolTip, "qelDictionary");
    EXPECT_EQ(control->record().flags, 7);
    EXPECT_EQ(control->record().timeoutOrVersion, 3);
    // The control is subclassed only while its icon is added. Removing the icon hides it on the
    // tray and undoes the subclassing.
    EXPECT_TRUE(control->isSubclassed());
    EXPECT_TRUE(control->SysTrayRemoveIcon());
    EXPECT_EQ(tray.calls, QStringList {"hide"});
    EXPECT_FALSE(control->isSubclassed());
}

TEST_F(TrayBalloon, TheCallbackRaisesTheEventTable)
{
    show();
    // Buttons are numbered 1 for left, 2 for right and 4 for middle. Every button message asks for
    // the foreground before its event, and a left button up raises Click ahead of both. Balloon
    // notices and the unknown value 600 make no foreground request.
    const std::pair<int, QStringList> cases[] = {
        {qel::WM::MOUSEMOVE, {"MouseMove"}},
        {qel::WM::LBUTTONDOWN, {"foreground", "MouseDown(1)"}},
        {qel::WM::LBUTTONUP, {"Click", "foreground", "MouseUp(1)"}},
        {qel::WM::LBUTTONDBLCLK, {"foreground", "DblClick(1)"}},
        {qel::WM::RBUTTONDOWN, {"foreground", "MouseDown(2)"}},
        {qel::WM::RBUTTONUP, {"foreground", "MouseUp(2)"}},
        {qel::WM::RBUTTONDBLCLK, {"foreground", "DblClick(2)"}},
        {qel::WM::MBUTTONDOWN, {"foreground", "MouseDown(4)"}},
        {qel::WM::MBUTTONUP, {"foreground", "MouseUp(4)"}},
        {qel::WM::MBUTTONDBLCLK, {"foreground", "DblClick(4)"}},
        {C::NIN_BALLOONSHOW, {"BalloonShow"}},
        {C::NIN_BALLOONHIDE, {"BalloonClosed"}},
        {C::NIN_BALLOONTIMEOUT, {"BalloonTimeOut"}},
        {C::NIN_BALLOONUSERCLICK, {"BalloonClicked"}},
        {600, {}},
    };
    for (const auto &[lParam, events] : cases) {
        SCOPED_TRACE(lParam);
        // Every message returns 0, whether or not it raised an event.
        EXPECT_EQ(control->CallBackProc(control.get(), C::CallbackMessage, control->iconId(), lParam), 0);
        EXPECT_EQ(log->take(), events);
    }
}

TEST_F(TrayBalloon, TheDesktopsSignalsBecomeTheSameEvents)
{
    show();
    // A context activation is reported as a full right press, down then up, each half with its own
    // foreground request.
    tray.activate(TrayBackend::Activation::Context);
    EXPECT_EQ(log->take(), QStringList({"foreground", "MouseDown(2)", "foreground", "MouseUp(2)"}));
    // A trigger is reported as a left press. Its up half raises Click before the foreground
    // request, as the callback table does for LBUTTONUP.
    tray.activate(TrayBackend::Activation::Trigger);
    EXPECT_EQ(log->take(), QStringList({"foreground", "MouseDown(1)", "Click", "foreground", "MouseUp(1)"}));
    tray.clickMessage();
    EXPECT_EQ(log->take(), QStringList {"BalloonClicked"});
}

TEST_F(TrayBalloon, NothingArrivesWhileTheIconIsNotShown)
{
    // Neither the callback nor a tray activation raises anything before the icon is added.
    EXPECT_EQ(control->CallBackProc(control.get(), C::CallbackMessage, control->iconId(), qel::WM::LBUTTONUP), 0);
    tray.activate(TrayBackend::Activation::Trigger);
    EXPECT_TRUE(log->take().isEmpty());
}

TEST_F(TrayBalloon, TextsAreCutToTheirFieldsAndAnEmptyTextKeepsTheField)
{
    // The 200 characters are cut to the 128-unit field: 127 characters plus a terminating NUL at
    // index 127.
    control->SetTooltip(QString(200, QLatin1Char('x')));
    const QString tip = control->Tooltip();
    ASSERT_EQ(tip.size(), 128);
    EXPECT_EQ(tip.left(127), QString(127, QLatin1Char('x')));
    EXPECT_EQ(tip.at(127), QChar(0));
    // An empty text keeps the previous tip rather than clearing it.
    control->SetTooltip(QString());
    EXPECT_EQ(control->Tooltip(), tip);

    // a surrogate pair across the cut is left out whole
    control->SetTooltip(QString(126, QLatin1Char('a')) + QString::fromUcs4(U"\U0001F600") + "b");
    // The 126 letters plus the two-unit pair would fill indexes 126 and 127, leaving no room for
    // the NUL, so only the 126 letters remain.
    EXPECT_EQ(C::fieldText(control->record().tip), QString(126, QLatin1Char('a')));

    show();
    ASSERT_TRUE(control->BalloonTipShow("First", "Message one", 1, 3000));
    // An empty title keeps the earlier title First, while the second call's text and icon apply.
    // Icon 2 gives a Warning message icon.
    ASSERT_TRUE(control->BalloonTipShow("", "Message two", 2, 3000));
    EXPECT_EQ(tray.lastTitle, "First");
    EXPECT_EQ(tray.lastText, "Message two");
    EXPECT_EQ(tray.lastMessageIcon, TrayBackend::MessageIcon::Warning);
    EXPECT_EQ(control->record().flags, 16);
}

TEST_F(TrayBalloon, ShowLastRepeatsOnlyACompleteBalloon)
{
    show();
    // No balloon has been shown yet, so there is nothing to repeat and no tray call is made.
    control->BalloonTipShowLast();
    EXPECT_TRUE(tray.calls.isEmpty());
    ASSERT_TRUE(control->BalloonTipShow("Title", "Text", 4, 1500));
    tray.calls.clear();
    // The repeat reuses the stored icon and time: icon 4 gives the tray icon, and 1500 ms comes
    // back unchanged.
    control->BalloonTipShowLast();
    EXPECT_EQ(tray.calls, QStringList {"message"});
    EXPECT_EQ(tray.lastMessageIcon, TrayBackend::MessageIcon::TrayIcon);
    EXPECT_EQ(tray.lastMilliseconds, 1500);
}

TEST_F(TrayBalloon, BlinkingSwapsTheIconEachTickAtLeastEvery200ms)
{
    const QIcon blink = solidIcon(Qt::blue);
    show();
    const QIcon standard = tray.icon;
    control->SetBlinkIconPicture(blink);
    // The 50 ms request is raised to the 200 ms floor.
    control->BlinkStart(50);
    EXPECT_TRUE(control->BlinkIsRunning());
    EXPECT_EQ(control->blinkPeriod(), 200);
    // Each timer tick swaps the icon: the first shows the blink picture, and the second shows the
    // standard one again.
    control->CallBackProc(control.get(), qel::WM::TIMER, control->blinkTimerId(), 0);
    EXPECT_EQ(tray.icon.cacheKey(), blink.cacheKey());
    control->CallBackProc(control.get(), qel::WM::TIMER, control->blinkTimerId(), 0);
    EXPECT_EQ(tray.icon.cacheKey(), standard.cacheKey());
    control->BlinkStop();
    EXPECT_FALSE(control->BlinkIsRunning());
}

TEST_F(TrayBalloon, TheBalloonTimerClosesOurBalloon)
{
    show();
    ASSERT_TRUE(control->BalloonTipShow("Title", "Text", 1, 5000));
    // the shown notification is posted, never raised inside the call
    EXPECT_TRUE(log->take().isEmpty());
    // Processing events delivers the posted show notice, and that notice starts the balloon timer.
    QCoreApplication::processEvents();
    EXPECT_EQ(log->take(), QStringList {"BalloonShow"});
    EXPECT_TRUE(control->balloonTimerRunning());
    // When the balloon timer fires, it closes the balloon on the tray, raises BalloonClosed and
    // stops itself.
    control->CallBackProc(control.get(), qel::WM::TIMER, control->balloonTimerId(), 0);
    EXPECT_EQ(log->take(), QStringList {"BalloonClosed"});
    EXPECT_FALSE(control->balloonTimerRunning());
    EXPECT_TRUE(tray.calls.endsWith("close"));

    // a closed balloon is not closed again
    tray.calls.clear();
    // The balloon is already closed, so BalloonTipClose sends nothing to the tray or the log.
    control->BalloonTipClose();
    EXPECT_TRUE(tray.calls.isEmpty());
    EXPECT_TRUE(log->take().isEmpty());
}

TEST_F(TrayBalloon, TheDesktopsHideAndTimeOutStopTheBalloonTimer)
{
    show();
    for (const int notice : {C::NIN_BALLOONHIDE, C::NIN_BALLOONTIMEOUT}) {
        SCOPED_TRACE(notice);
        ASSERT_TRUE(control->BalloonTipShow("Title", "Text", 1, 5000));
        // The show notice is sent directly, so the timer starts without processing events.
        control->CallBackProc(control.get(), C::CallbackMessage, control->iconId(), C::NIN_BALLOONSHOW);
        EXPECT_TRUE(control->balloonTimerRunning());
        control->CallBackProc(control.get(), C::CallbackMessage, control->iconId(), notice);
        EXPECT_FALSE(control->balloonTimerRunning());
        // Drains the show notice posted by BalloonTipShow before the next round.
        QCoreApplication::processEvents();
    }
}

TEST_F(TrayBalloon, ANewTrayGetsTheIconBackStillBlinking)
{
    show();
    control->SetBlinkIconPicture(solidIcon(Qt::blue));
    control->BlinkStart(300);
    // A watchdog tick on the same tray host changes nothing.
    control->CallBackProc(control.get(), qel::WM::TIMER, control->watchdogId(), 0);
    EXPECT_TRUE(tray.calls.isEmpty());
    tray.host = "tray-2";
    // With a different host name, the watchdog tick re-adds the icon by hiding and showing it. The
    // blink keeps running at its 300 ms period, and no event is raised.
    control->CallBackProc(control.get(), qel::WM::TIMER, control->watchdogId(), 0);
    EXPECT_EQ(tray.calls, QStringList({"hide", "show"}));
    EXPECT_TRUE(control->BlinkIsRunning());
    EXPECT_EQ(control->blinkPeriod(), 300);
    EXPECT_TRUE(log->take().isEmpty());
}
