/*
 * Puts one icon in the desktop tray through QSystemTrayIcon. The icon object is made lazily by
 * trayIcon() on the first call that needs it, and only while a tray is available; until then every
 * call does nothing. Qt's click reasons are turned into TrayBackend::Activation values and sent
 * out as activated(); message clicks are passed on unchanged.
 */
#include "platform/tray/QtTrayBackend.h"

#include <QSystemTrayIcon>

namespace qel {

QtTrayBackend::QtTrayBackend(QObject *parent)
    : TrayBackend(parent)
{
}

QtTrayBackend::~QtTrayBackend()
{
    // the icon leaves the tray with its object
    if (m_icon)
        m_icon->hide();
}

bool QtTrayBackend::isAvailable() const
{
    // Asked anew on each call, not cached, so a tray that appears later lets the next call make
    // the icon.
    return QSystemTrayIcon::isSystemTrayAvailable();
}

QString QtTrayBackend::hostId() const
{
    // Qt names no tray host; it docks the icon again by itself when the tray comes back
    return isAvailable() ? QStringLiteral("tray") : QString();
}

QSystemTrayIcon *QtTrayBackend::trayIcon()
{
    // Made at most once and parented to this backend, so Qt deletes it with the backend; while no
    // tray exists this returns null and callers skip their work.
    if (!m_icon && isAvailable()) {
        m_icon = new QSystemTrayIcon(this);
        connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            switch (reason) {
            case QSystemTrayIcon::Trigger:
                emit activated(Activation::Trigger);
                break;
            case QSystemTrayIcon::DoubleClick:
                emit activated(Activation::DoubleClick);
                break;
            case QSystemTrayIcon::MiddleClick:
                emit activated(Activation::MiddleClick);
                break;
            case QSystemTrayIcon::Context:
                emit activated(Activation::Context);
                break;
            // Any reason outside these four (such as Unknown) emits nothing.
            default:
                break;
            }
        });
        connect(m_icon, &QSystemTrayIcon::messageClicked, this, &TrayBackend::messageClicked);
    }
    return m_icon;
}

void QtTrayBackend::showIcon(const QIcon &icon, const QString &toolTip)
{
    if (QSystemTrayIcon *tray = trayIcon()) {
        tray->setIcon(icon);
        tray->setToolTip(toolTip);
        tray->show();
    }
}

void QtTrayBackend::hideIcon()
{
    // Reads m_icon directly instead of calling trayIcon(), so hiding never makes an icon.
    if (m_icon)
        m_icon->hide();
}

void QtTrayBackend::setTrayIcon(const QIcon &icon)
{
    if (QSystemTrayIcon *tray = trayIcon())
        tray->setIcon(icon);
}

void QtTrayBackend::setTrayToolTip(const QString &toolTip)
{
    if (QSystemTrayIcon *tray = trayIcon())
        tray->setToolTip(toolTip);
}

void QtTrayBackend::showMessage(const QString &title, const QString &text, MessageIcon icon, int milliseconds)
{
    QSystemTrayIcon *tray = trayIcon();
    if (!tray)
        return;
    switch (icon) {
    case MessageIcon::TrayIcon:
        // The message shows whatever icon the tray currently has.
        tray->showMessage(title, text, tray->icon(), milliseconds);
        break;
    case MessageIcon::Information:
        tray->showMessage(title, text, QSystemTrayIcon::Information, milliseconds);
        break;
    case MessageIcon::Warning:
        tray->showMessage(title, text, QSystemTrayIcon::Warning, milliseconds);
        break;
    case MessageIcon::Critical:
        tray->showMessage(title, text, QSystemTrayIcon::Critical, milliseconds);
        break;
    default:
        // NoIcon, and any value not listed above, shows the message without an icon.
        tray->showMessage(title, text, QSystemTrayIcon::NoIcon, milliseconds);
        break;
    }
}

void QtTrayBackend::closeMessage()
{
    // Qt offers no way to withdraw a notification: ours expires by its own time-out
}

} // namespace qel
