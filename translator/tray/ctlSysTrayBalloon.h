#pragma once

#include "platform/tray/TrayBackend.h"

#include <QIcon>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class QTimer;

namespace qel {
class NamedSharedCounter;
}

namespace translator {

// A reusable tray control: puts an icon into the notification area for the window that holds it, reports
// mouse actions on the icon as events, shows balloons, blinks, puts the icon back when the tray comes back,
// and numbers its instances through a counter shared by every process of the user.
//
// Of the desktop's notifications, Qt delivers clicks, double clicks, middle and context clicks and balloon
// clicks; MouseMove and BalloonTimeOut never come from the desktop here, and BalloonClosed comes from the
// control's own balloon timer or BalloonTipClose.
class ctlSysTrayBalloon final : public QWidget
{
    Q_OBJECT

public:
    static constexpr auto CounterName = "Tolvenard_ctlSysTrayBalloon";

    // The notification numbers the control works with; the window messages are the suite's own (qel::WM).
    static constexpr int CallbackMessage = 1025; // WM_USER + 1
    static constexpr int NIN_BALLOONSHOW = 1026;
    static constexpr int NIN_BALLOONHIDE = 1027;
    static constexpr int NIN_BALLOONTIMEOUT = 1028;
    static constexpr int NIN_BALLOONUSERCLICK = 1029;
    static constexpr int WatchdogMilliseconds = 2000;
    static constexpr int MinimumBlinkMilliseconds = 200;

    static constexpr int TipLength = 128;
    static constexpr int InfoLength = 256;
    static constexpr int InfoTitleLength = 64;

    // The logical fields of the notification record, kept as the shell would receive them.
    struct NotifyRecord
    {
        int size = 936;
        int id = 0;
        int flags = 0;
        int callbackMessage = CallbackMessage;
        QIcon icon;
        int state = 2; // NIS_SHAREDICON
        int stateMask = 0;
        int timeoutOrVersion = 0;
        int infoFlags = 0;
        std::array<char16_t, TipLength> tip {};
        std::array<char16_t, InfoLength> info {};
        std::array<char16_t, InfoTitleLength> infoTitle {};
    };

    // counterName: the shared counter to number in; tests give each their own.
    explicit ctlSysTrayBalloon(
        qel::TrayBackend &tray, const QString &counterName = QLatin1String(CounterName), QWidget *parent = nullptr);
    ~ctlSysTrayBalloon() override;

    int CallBackProc(QWidget *window, int message, int wParam, int lParam);

    void SetIconPicture(const QIcon &picture);
    void SetBlinkIconPicture(const QIcon &picture);
    // the tip field as stored: 128 characters, the text followed by NULs
    QString Tooltip() const;
    void SetTooltip(const QString &Message128);
    bool BlinkIsRunning() const;
    int ID() const { return m_ID; }

    bool SysTrayAddIcon();
    bool SysTrayRemoveIcon();
    bool BalloonTipShow(const QString &Title64Unicode, const QString &Message256Unicode, int Style, int Timeout_mSec);
    void BalloonTipShowLast();
    void BalloonTipClose();
    void BlinkStart(int CycleMilliSeconds);
    void BlinkStop();

    // Numbers the instance once (the constructor does); a second call is refused with 0.
    int SingletonIncrement();
    // Counts the instance out again; the control itself never does, so numbers keep rising.
    int SingletonDecrement();

    const NotifyRecord &record() const { return m_record; }
    int iconId() const { return m_record.id; }
    bool isShown() const { return m_shown; }
    bool isSubclassed() const { return m_Subclassed; }
    int blinkPeriod() const { return m_blinkPeriod; }
    bool balloonTimerRunning() const;
    int watchdogId() const { return m_record.id + 1; }
    int balloonTimerId() const { return m_record.id + 2; }
    int blinkTimerId() const { return m_record.id + 3; }
    // Brings the holding window forward before button events; tests watch it.
    void setForegroundRequest(std::function<void()> request) { m_foreground = std::move(request); }

    // Copies text into a fixed field: at most its length minus one UTF-16 units, never half a surrogate
    // pair, zeros after; an empty text leaves the field unchanged.
    template <std::size_t N> static void copyText(std::array<char16_t, N> &field, const QString &text);
    template <std::size_t N> static QString fieldText(const std::array<char16_t, N> &field);

signals:
    void MouseMove();
    void Click();
    void DblClick(int Button);
    void MouseDown(int Button);
    void MouseUp(int Button);
    void BalloonTimeOut();
    void BalloonClicked();
    void BalloonShow();
    void BalloonClosed();
    void PgmError(const QString &Source, int Code, const QString &Description);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refreshIcon();
    void blinkSwapIcons();
    void watchdogTick();
    void stopAllTimers();
    void foreground();
    void onActivated(qel::TrayBackend::Activation reason);
    void notify(int lParam);

    qel::TrayBackend &m_tray;
    std::unique_ptr<qel::NamedSharedCounter> m_counter;
    bool m_numbered = false;
    int m_ID = 0;
    NotifyRecord m_record;
    QIcon m_standardIcon;
    QIcon m_blinkIcon;
    bool m_shown = false;
    bool m_Subclassed = false;
    QString m_taskbarHost;
    QString m_lastTitle;
    QString m_lastText;
    int m_lastStyle = 0;
    int m_lastTimeout = 0;
    bool m_balloonOpen = false;
    int m_blinkPeriod = MinimumBlinkMilliseconds;
    bool m_blinkPhase = false;
    bool m_closing = false;
    QTimer *m_watchdog = nullptr;
    QTimer *m_balloonTimer = nullptr;
    QTimer *m_blinkTimer = nullptr;
    std::function<void()> m_foreground;
};

template <std::size_t N> void ctlSysTrayBalloon::copyText(std::array<char16_t, N> &field, const QString &text)
{
    if (text.isEmpty())
        return;
    qsizetype length = std::min<qsizetype>(text.size(), qsizetype(N) - 1);
    if (length < text.size() && length > 0 && text.at(length - 1).isHighSurrogate())
        --length;
    field.fill(0);
    for (qsizetype i = 0; i < length; ++i)
        field[std::size_t(i)] = text.at(i).unicode();
}

template <std::size_t N> QString ctlSysTrayBalloon::fieldText(const std::array<char16_t, N> &field)
{
    std::size_t length = 0;
    while (length < N && field[length] != 0)
        ++length;
    return QString::fromUtf16(field.data(), qsizetype(length));
}

} // namespace translator
