/*
 * Keeps one tray icon and its balloon through a tray backend, holding the shell's notification
 * fields in m_record and sending every event through CallBackProc as a window procedure would
 * receive it. The three timers and the backend's activations and message clicks become TIMER or
 * callback messages. CallBackProc then handles watchdog ticks, balloon auto-close and icon
 * blinking, and turns mouse and balloon events into signals. SysTrayAddIcon must run first: it
 * sets m_Subclassed, and without that CallBackProc drops every message. Each instance draws a
 * number from a named shared counter when it is built, and that number fixes its icon id.
 */
#include "translator/tray/ctlSysTrayBalloon.h"

#include "platform/core/Twips.h"
#include "platform/hook/Messages.h"
#include "platform/tray/NamedSharedCounter.h"

#include <QPainter>
#include <QTimer>
#include <algorithm>

namespace translator {

namespace {

constexpr int NIF_MESSAGE_ICON_TIP = 7;
constexpr int NIF_INFO = 16;
constexpr int NOTIFYICON_VERSION = 3;
// Icon ids are spaced by the step, for example instance 1 gets 1000, instance 2 gets 1004 and
// instance 3 gets 1008.
constexpr int FirstIconId = 1000;
constexpr int IconIdStep = 4;
// Only the low four bits of a balloon style choose its icon: style 0x12 gives 2, which is Warning,
// and 0 or anything above 4 gives no icon.
constexpr int NIIF_ICON_MASK = 0x0F;
constexpr int WidthTwips = 1215;
constexpr int HeightTwips = 375;
constexpr int ButtonLeft = 1;
constexpr int ButtonRight = 2;
constexpr int ButtonMiddle = 4;

// Error texts that PgmError carries when the icon is not shown, or when blinking is asked for
// before it is.
const QString NotShown = QStringLiteral("SysTray non chargé");
const QString NotStarted = QStringLiteral("SysTray non démarré");

qel::TrayBackend::MessageIcon messageIconOf(int style)
{
    switch (style & NIIF_ICON_MASK) {
    case 1:
        return qel::TrayBackend::MessageIcon::Information;
    case 2:
        return qel::TrayBackend::MessageIcon::Warning;
    case 3:
        return qel::TrayBackend::MessageIcon::Critical;
    case 4:
        return qel::TrayBackend::MessageIcon::TrayIcon;
    default:
        return qel::TrayBackend::MessageIcon::NoIcon;
    }
}

} // namespace

ctlSysTrayBalloon::ctlSysTrayBalloon(qel::TrayBackend &tray, const QString &counterName, QWidget *parent)
    : QWidget(parent)
    , m_tray(tray)
    , m_counter(std::make_unique<qel::NamedSharedCounter>(counterName))
    , m_watchdog(new QTimer(this))
    , m_balloonTimer(new QTimer(this))
    , m_blinkTimer(new QTimer(this))
    , m_foreground([this] { foreground(); })
{
    // The control's size is fixed in twips and converted to pixels by twipsToPixels.
    setFixedSize(qel::twipsToPixels(WidthTwips), qel::twipsToPixels(HeightTwips));
    // the timers reach the control through its window procedure, as the shell's timers would
    m_watchdog->setInterval(WatchdogMilliseconds);
    connect(m_watchdog, &QTimer::timeout, this, [this] { CallBackProc(this, qel::WM::TIMER, watchdogId(), 0); });
    connect(
        m_balloonTimer, &QTimer::timeout, this, [this] { CallBackProc(this, qel::WM::TIMER, balloonTimerId(), 0); });
    connect(m_blinkTimer, &QTimer::timeout, this, [this] { CallBackProc(this, qel::WM::TIMER, blinkTimerId(), 0); });
    connect(&m_tray, &qel::TrayBackend::activated, this, &ctlSysTrayBalloon::onActivated);
    connect(&m_tray, &qel::TrayBackend::messageClicked, this, [this] { notify(NIN_BALLOONUSERCLICK); });
    // Numbering happens here once; any later call of SingletonIncrement only reports error -3.
    SingletonIncrement();
}

ctlSysTrayBalloon::~ctlSysTrayBalloon()
{
    // Hides the icon and stops every timer so that no tick can reach the control while it is
    // destroyed.
    if (m_shown) {
        m_tray.hideIcon();
        m_shown = false;
    }
    stopAllTimers();
    m_Subclassed = false;
}

int ctlSysTrayBalloon::SingletonIncrement()
{
    if (m_numbered) {
        emit PgmError(
            QStringLiteral("SingletonIncrement"), -3, QStringLiteral("Utilisation incorrecte de la fonction"));
        return 0;
    }
    m_numbered = true;
    // A failed increment gives number 0, so the id becomes 1000 + 4 × (0 − 1) = 996.
    m_ID = m_counter->increment().value_or(0);
    m_record.id = FirstIconId + IconIdStep * (m_ID - 1);
    return m_ID;
}

int ctlSysTrayBalloon::SingletonDecrement()
{
    // A failed decrement counts as 0, so the counter is released both when the last instance goes
    // and when the decrement fails.
    const int count = m_counter->decrement().value_or(0);
    if (count <= 0)
        m_counter->release();
    return count;
}

void ctlSysTrayBalloon::SetIconPicture(const QIcon &picture)
{
    // The cache keys are compared so that setting the same picture again does not push it to the
    // tray; the standard icon is stored either way.
    const bool differs = picture.cacheKey() != m_record.icon.cacheKey();
    m_standardIcon = picture;
    if (differs) {
        m_record.icon = picture;
        if (m_shown)
            refreshIcon();
    }
}

void ctlSysTrayBalloon::SetBlinkIconPicture(const QIcon &picture)
{
    m_blinkIcon = picture;
}

QString ctlSysTrayBalloon::Tooltip() const
{
    // Returns the whole fixed-length field of TipLength characters, including whatever follows the
    // text in it.
    return QString::fromUtf16(m_record.tip.data(), TipLength);
}

void ctlSysTrayBalloon::SetTooltip(const QString &Message128)
{
    copyText(m_record.tip, Message128);
    if (m_shown)
        refreshIcon();
}

bool ctlSysTrayBalloon::BlinkIsRunning() const
{
    return m_blinkTimer->isActive();
}

bool ctlSysTrayBalloon::balloonTimerRunning() const
{
    return m_balloonTimer->isActive();
}

bool ctlSysTrayBalloon::SysTrayAddIcon()
{
    if (m_shown) {
        emit PgmError(QStringLiteral("SysTrayAddIcon"), -1, QStringLiteral("SysTray déjà chargé"));
        return false;
    }
    // No icon can be shown without a standard picture; this case reports code 0 under the name
    // "Initialize".
    if (m_standardIcon.isNull()) {
        emit PgmError(QStringLiteral("Initialize"), 0, QString());
        return false;
    }
    m_record.size = 936;
    m_record.callbackMessage = CallbackMessage;
    // Shows the icon of the current blink phase, so an add during blinking keeps the phase it had.
    m_record.icon = m_blinkPhase ? m_blinkIcon : m_standardIcon;
    m_record.state = 2;
    m_record.stateMask = 0;
    m_record.timeoutOrVersion = NOTIFYICON_VERSION;
    m_record.flags = NIF_MESSAGE_ICON_TIP;
    m_tray.showIcon(m_record.icon, fieldText(m_record.tip));
    // Stopping every timer before the watchdog starts drops any blink timer still running;
    // watchdogTick starts blinking again itself.
    stopAllTimers();
    m_Subclassed = true;
    // The host is read after the icon is shown; the watchdog compares later readings with this
    // one.
    m_taskbarHost = m_tray.hostId();
    m_watchdog->start();
    // shown even where the desktop has no tray to take the icon
    m_shown = true;
    return true;
}

bool ctlSysTrayBalloon::SysTrayRemoveIcon()
{
    if (!m_shown) {
        emit PgmError(QStringLiteral("SysTrayRemoveIcon"), -1, NotShown);
        return false;
    }
    m_balloonTimer->stop();
    m_blinkTimer->stop();
    m_tray.hideIcon();
    m_shown = false;
    m_balloonOpen = false;
    stopAllTimers();
    // With m_Subclassed cleared, CallBackProc ignores all messages until the next SysTrayAddIcon.
    m_Subclassed = false;
    return true;
}

void ctlSysTrayBalloon::refreshIcon()
{
    // Resets the flags that BalloonTipShow set to NIF_INFO, so the record again describes the icon
    // and tip.
    m_record.flags = NIF_MESSAGE_ICON_TIP;
    m_tray.setTrayIcon(m_record.icon);
    m_tray.setTrayToolTip(fieldText(m_record.tip));
}

bool ctlSysTrayBalloon::BalloonTipShow(
    const QString &Title64Unicode, const QString &Message256Unicode, int Style, int Timeout_mSec)
{
    if (!m_shown) {
        emit PgmError(QStringLiteral("BalloonTipShow"), -1, NotShown);
        return false;
    }
    // The arguments are kept for BalloonTipShowLast and for the auto-close timer, which the
    // NIN_BALLOONSHOW handler starts with m_lastTimeout.
    m_lastTitle = Title64Unicode;
    m_lastText = Message256Unicode;
    m_lastStyle = Style;
    m_lastTimeout = Timeout_mSec;
    copyText(m_record.info, Message256Unicode);
    copyText(m_record.infoTitle, Title64Unicode);
    m_record.timeoutOrVersion = Timeout_mSec;
    m_record.infoFlags = Style;
    m_record.flags = NIF_INFO;
    m_tray.showMessage(fieldText(m_record.infoTitle), fieldText(m_record.info), messageIconOf(Style), Timeout_mSec);
    m_balloonOpen = true;
    // Qt tells nothing when the notification appears: report it as shown from the event loop
    QTimer::singleShot(0, this, [this] { notify(NIN_BALLOONSHOW); });
    return true;
}

void ctlSysTrayBalloon::BalloonTipShowLast()
{
    // Replays only a complete earlier balloon: a timeout of 0 or an empty title or text means
    // nothing is shown.
    if (!m_lastTitle.isEmpty() && !m_lastText.isEmpty() && m_lastTimeout != 0)
        BalloonTipShow(m_lastTitle, m_lastText, m_lastStyle, m_lastTimeout);
}

void ctlSysTrayBalloon::BalloonTipClose()
{
    // only our own balloon, and only while it is up
    if (!m_shown || !m_balloonOpen)
        return;
    // m_closing makes the NIN_BALLOONUSERCLICK handler emit BalloonClosed instead of
    // BalloonClicked, so it must be set before notify and cleared after it.
    m_closing = true;
    m_tray.closeMessage();
    m_balloonOpen = false;
    notify(NIN_BALLOONUSERCLICK);
    m_closing = false;
}

void ctlSysTrayBalloon::BlinkStart(int CycleMilliSeconds)
{
    // The period is clamped and stored before the shown check, so the watchdog can restart
    // blinking with it later.
    m_blinkPeriod = std::max(CycleMilliSeconds, MinimumBlinkMilliseconds);
    if (!m_shown) {
        emit PgmError(QStringLiteral("BlinkStart"), -1, NotStarted);
        return;
    }
    // Stopping first makes a second BlinkStart restart the cycle with the new period.
    m_blinkTimer->stop();
    m_blinkTimer->start(m_blinkPeriod);
}

void ctlSysTrayBalloon::BlinkStop()
{
    m_blinkTimer->stop();
    // Resetting the phase means the next SysTrayAddIcon shows the standard icon.
    m_blinkPhase = false;
    m_record.icon = m_standardIcon;
    if (m_shown)
        refreshIcon();
}

void ctlSysTrayBalloon::blinkSwapIcons()
{
    m_blinkPhase = !m_blinkPhase;
    // When the cycle returns to a missing standard icon, blinking stops with code -2 and the blink
    // icon stays shown.
    if (!m_blinkPhase && m_standardIcon.isNull()) {
        m_blinkTimer->stop();
        emit PgmError(QStringLiteral("BlinkSwapIcons"), -2, QStringLiteral("Icône standard non définie"));
        return;
    }
    m_record.icon = m_blinkPhase ? m_blinkIcon : m_standardIcon;
    if (m_shown)
        refreshIcon();
}

void ctlSysTrayBalloon::watchdogTick()
{
    const QString host = m_tray.hostId();
    // An empty host means there is no tray to watch; the same host means the tray is unchanged.
    if (host.isEmpty() || host == m_taskbarHost)
        return;
    // the tray was made anew: put the icon back, blinking as before
    const bool blinking = BlinkIsRunning();
    SysTrayRemoveIcon();
    SysTrayAddIcon();
    if (blinking)
        BlinkStart(m_blinkPeriod);
}

void ctlSysTrayBalloon::stopAllTimers()
{
    m_watchdog->stop();
    m_balloonTimer->stop();
    m_blinkTimer->stop();
}

void ctlSysTrayBalloon::foreground()
{
    if (QWidget *host = window()) {
        host->raise();
        host->activateWindow();
    }
}

void ctlSysTrayBalloon::onActivated(qel::TrayBackend::Activation reason)
{
    // The backend reports whole clicks, so each one becomes a down and up pair; a Trigger
    // therefore emits MouseDown, then Click and MouseUp.
    switch (reason) {
    case qel::TrayBackend::Activation::Trigger:
        notify(qel::WM::LBUTTONDOWN);
        notify(qel::WM::LBUTTONUP);
        break;
    case qel::TrayBackend::Activation::DoubleClick:
        notify(qel::WM::LBUTTONDBLCLK);
        break;
    case qel::TrayBackend::Activation::MiddleClick:
        notify(qel::WM::MBUTTONDOWN);
        notify(qel::WM::MBUTTONUP);
        break;
    case qel::TrayBackend::Activation::Context:
        notify(qel::WM::RBUTTONDOWN);
        notify(qel::WM::RBUTTONUP);
        break;
    }
}

void ctlSysTrayBalloon::notify(int lParam)
{
    CallBackProc(this, CallbackMessage, m_record.id, lParam);
}

int ctlSysTrayBalloon::CallBackProc(QWidget *window, int message, int wParam, int lParam)
{
    // without the window procedure in place nothing reaches the control
    if (!m_Subclassed)
        return 0;
    if (message == int(qel::WM::TIMER)) {
        if (wParam == watchdogId()) {
            watchdogTick();
        } else if (wParam == balloonTimerId()) {
            m_balloonTimer->stop();
            BalloonTipClose();
        } else if (wParam == blinkTimerId()) {
            blinkSwapIcons();
        }
        return 0;
    }
    if (message != CallbackMessage)
        return 0;
    // Each button event raises the host window before its signal, which carries 1, 2 or 4 for
    // left, right or middle.
    const auto button = [this](void (ctlSysTrayBalloon::*event)(int), int which) {
        m_foreground();
        emit(this->*event)(which);
    };
    switch (lParam) {
    case qel::WM::MOUSEMOVE:
        emit MouseMove();
        break;
    case qel::WM::LBUTTONDOWN:
        button(&ctlSysTrayBalloon::MouseDown, ButtonLeft);
        break;
    case qel::WM::LBUTTONUP:
        // Click comes first; the window is brought forward just before MouseUp
        emit Click();
        button(&ctlSysTrayBalloon::MouseUp, ButtonLeft);
        break;
    case qel::WM::LBUTTONDBLCLK:
        button(&ctlSysTrayBalloon::DblClick, ButtonLeft);
        break;
    case qel::WM::RBUTTONDOWN:
        button(&ctlSysTrayBalloon::MouseDown, ButtonRight);
        break;
    case qel::WM::RBUTTONUP:
        button(&ctlSysTrayBalloon::MouseUp, ButtonRight);
        break;
    case qel::WM::RBUTTONDBLCLK:
        button(&ctlSysTrayBalloon::DblClick, ButtonRight);
        break;
    case qel::WM::MBUTTONDOWN:
        button(&ctlSysTrayBalloon::MouseDown, ButtonMiddle);
        break;
    case qel::WM::MBUTTONUP:
        button(&ctlSysTrayBalloon::MouseUp, ButtonMiddle);
        break;
    case qel::WM::MBUTTONDBLCLK:
        button(&ctlSysTrayBalloon::DblClick, ButtonMiddle);
        break;
    case NIN_BALLOONSHOW:
        // The auto-close timer starts only when a positive timeout was given and no timer is
        // running, so a repeated show does not extend it.
        if (m_lastTimeout > 0 && !m_balloonTimer->isActive())
            m_balloonTimer->start(m_lastTimeout);
        emit BalloonShow();
        break;
    case NIN_BALLOONHIDE:
        m_balloonTimer->stop();
        m_balloonOpen = false;
        emit BalloonClosed();
        break;
    case NIN_BALLOONTIMEOUT:
        m_balloonTimer->stop();
        m_balloonOpen = false;
        emit BalloonTimeOut();
        break;
    case NIN_BALLOONUSERCLICK:
        // Reached from a user's click on the message and from BalloonTipClose; m_closing tells the
        // two apart.
        m_balloonOpen = false;
        if (m_closing)
            emit BalloonClosed();
        else
            emit BalloonClicked();
        break;
    default:
        break;
    }
    return 0;
}

void ctlSysTrayBalloon::paintEvent(QPaintEvent *)
{
    // the control's face: a small tray with a balloon over it
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor(236, 233, 216));
    painter.setPen(QColor(0, 60, 116));
    painter.setBrush(QColor(255, 255, 225));
    // The balloon leaves room at the right for the small tray rectangle drawn 24.5 pixels in from
    // the edge.
    painter.drawRoundedRect(QRectF(2.5, 1.5, width() - 30.0, height() - 8.0), 4, 4);
    painter.setBrush(QColor(106, 166, 226));
    painter.drawRect(QRectF(width() - 24.5, height() - 12.5, 20, 10));
    painter.setPen(Qt::black);
    painter.drawText(QRectF(4, 1, width() - 32.0, height() - 8.0), Qt::AlignCenter, QStringLiteral("SysTray"));
}

} // namespace translator
