#pragma once

#include <QIcon>
#include <QObject>
#include <QString>

namespace qel {

// One icon in the desktop's notification area. The Qt implementation sits on QSystemTrayIcon; tests use
// FakeTrayBackend. Where the desktop has no tray, every call succeeds without effect.
class TrayBackend : public QObject
{
    Q_OBJECT

public:
    enum class Activation { Trigger, DoubleClick, MiddleClick, Context };
    enum class MessageIcon { NoIcon, Information, Warning, Critical, TrayIcon };

    using QObject::QObject;

    virtual bool isAvailable() const = 0;
    // Names the tray that hosts the icon; it changes when the tray goes away and comes back.
    virtual QString hostId() const = 0;
    virtual void showIcon(const QIcon &icon, const QString &toolTip) = 0;
    virtual void hideIcon() = 0;
    virtual void setTrayIcon(const QIcon &icon) = 0;
    virtual void setTrayToolTip(const QString &toolTip) = 0;
    virtual void showMessage(const QString &title, const QString &text, MessageIcon icon, int milliseconds) = 0;
    // Closes our own notification where the desktop allows it; never another program's.
    virtual void closeMessage() = 0;

signals:
    void activated(qel::TrayBackend::Activation reason);
    void messageClicked();
};

} // namespace qel
