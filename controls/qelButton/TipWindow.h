#pragma once

#include "platform/core/Colors.h"

#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace qel {

// A control's own tooltip: a top-level tool window owned by the control, rectangular or a balloon with a
// stem, with an optional title and title icon. Once it watches its owner it shows after the pointer rests
// on the owner, hides on leave, press or key, and times out.
class TipWindow final : public QWidget
{
public:
    enum TitleIcon { IconNone = 0, IconInfo = 1, IconWarning = 2, IconError = 3 };

    static constexpr int ShowDelayMs = 500;
    static constexpr int AutoHideMs = 5000;

    TipWindow(QWidget *owner, bool balloon);
    ~TipWindow() override;

    void SetText(const QString &text);
    void SetTitle(int icon, const QString &title);
    void SetTextColor(OleColor colour);
    void SetBkColor(OleColor colour);

    QString text() const { return m_text; }
    QString title() const { return m_title; }
    int titleIcon() const { return m_icon; }
    bool isBalloon() const { return m_balloon; }
    OleColor textColor() const { return m_textColor; }
    OleColor bkColor() const { return m_bkColor; }
    QWidget *owner() const { return m_owner; }

    // Starts following the owner's pointer; the pointer is over the owner now, so the show delay starts.
    void watchOwner();
    // Shows the tip near the point at once; a tip without text shows nothing.
    void showAt(const QPoint &globalPos);
    void hideTip();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void relayout();
    QRect bodyRect() const;

    QPointer<QWidget> m_owner;
    bool m_balloon = false;
    QString m_text;
    QString m_title;
    int m_icon = IconNone;
    OleColor m_textColor = 0;
    OleColor m_bkColor = 0;
    QTimer m_showTimer;
    QTimer m_hideTimer;
};

} // namespace qel
