#pragma once

#include "platform/tray/TrayBackend.h"

class QSystemTrayIcon;

namespace qel {

// The tray backend over QSystemTrayIcon. The icon object is made on first use; without a tray on the
// desktop (headless, some Wayland sessions) nothing is made and every call returns at once.
class QtTrayBackend final : public TrayBackend
{
    Q_OBJECT

public:
    explicit QtTrayBackend(QObject *parent = nullptr);
    ~QtTrayBackend() override;

    bool isAvailable() const override;
    QString hostId() const override;
    void showIcon(const QIcon &icon, const QString &toolTip) override;
    void hideIcon() override;
    void setTrayIcon(const QIcon &icon) override;
    void setTrayToolTip(const QString &toolTip) override;
    void showMessage(const QString &title, const QString &text, MessageIcon icon, int milliseconds) override;
    void closeMessage() override;

private:
    QSystemTrayIcon *trayIcon();

    QSystemTrayIcon *m_icon = nullptr;
};

} // namespace qel
