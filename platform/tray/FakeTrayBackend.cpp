/*
 * Implements the test tray's overrides. Each one appends its name to calls and stores its
 * arguments in public fields that a test can inspect. Nothing is drawn and no signal is emitted
 * here. hideIcon keeps the last icon and tooltip, and closeMessage only records itself.
 */
#include "platform/tray/FakeTrayBackend.h"

namespace qel {

FakeTrayBackend::FakeTrayBackend(QObject *parent)
    : TrayBackend(parent)
{
}

void FakeTrayBackend::showIcon(const QIcon &newIcon, const QString &newTip)
{
    calls << QStringLiteral("show");
    visible = true;
    icon = newIcon;
    toolTip = newTip;
}

void FakeTrayBackend::hideIcon()
{
    calls << QStringLiteral("hide");
    visible = false;
}

void FakeTrayBackend::setTrayIcon(const QIcon &newIcon)
{
    calls << QStringLiteral("icon");
    icon = newIcon;
}

void FakeTrayBackend::setTrayToolTip(const QString &newTip)
{
    calls << QStringLiteral("tip");
    toolTip = newTip;
}

void FakeTrayBackend::showMessage(const QString &title, const QString &text, MessageIcon messageIcon, int milliseconds)
{
    calls << QStringLiteral("message");
    lastTitle = title;
    lastText = text;
    lastMessageIcon = messageIcon;
    lastMilliseconds = milliseconds;
}

void FakeTrayBackend::closeMessage()
{
    calls << QStringLiteral("close");
}

} // namespace qel
