#pragma once

#include <QByteArray>
#include <QString>

#include "platform/core/WindowMessages.h"

namespace translator {

// The main window's own notification record, in its short ANSI form: the fields the tray is given by seticon.
struct MainTrayRecord
{
    static constexpr int TipLength = 64;

    int size = 88;
    int id = 1;
    int flags = 7; // NIF_MESSAGE + NIF_ICON + NIF_TIP
    int callbackMessage = qel::WM::MOUSEMOVE;
    // the text, a NUL and spaces up to 64 characters
    QByteArray tip;

    // What the tray shows of the tip: the text before the NUL.
    QString tipText() const { return QString::fromLatin1(tip.left(tip.indexOf('\0'))); }
    static QByteArray paddedTip(const QByteArray &text)
    {
        QByteArray field = text.left(TipLength - 1) + '\0';
        return field.leftJustified(TipLength, ' ');
    }
};

constexpr auto MainTrayTip = "qelDictionary - Translator Engine";
// The maker's web page, opened from the Help menu.
constexpr auto MakerPage = "https://sourceforge.net/projects/qeldictionary/";

} // namespace translator
