#pragma once

#include "platform/tray/TrayBackend.h"

#include <QStringList>

namespace qel {

// A tray for tests: records every call as a line and keeps what a real tray would show.
class FakeTrayBackend final : public TrayBackend
{
    Q_OBJECT

public:
    explicit FakeTrayBackend(QObject *parent = nullptr);

    bool isAvailable() const override { return available; }
    QString hostId() const override { return host; }
    void showIcon(const QIcon &icon, const QString &toolTip) override;
    void hideIcon() override;
    void setTrayIcon(const QIcon &icon) override;
    void setTrayToolTip(const QString &toolTip) override;
    void showMessage(const QString &title, const QString &text, MessageIcon icon, int milliseconds) override;
    void closeMessage() override;

    // drives the signals a desktop would send
    void activate(Activation reason) { emit activated(reason); }
    void clickMessage() { emit messageClicked(); }

    bool available = true;
    QString host = QStringLiteral("tray-1");
    bool visible = false;
    QIcon icon;
    QString toolTip;
    QString lastTitle;
    QString lastText;
    MessageIcon lastMessageIcon = MessageIcon::NoIcon;
    int lastMilliseconds = 0;
    // "show", "hide", "icon", "tip", "message", "close", in call order
    QStringList calls;
};

} // namespace qel
