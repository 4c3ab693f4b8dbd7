#pragma once

#include "penwhistle/document/frmDocument.h"
#include "platform/shell/LinkOpener.h"
#include "tests/penwhistle/DocumentFixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

namespace penwhistle::fakes {

// Records the addresses it is asked to open.
class FakeLinkOpener final : public qel::LinkOpener
{
public:
    QList<QUrl> opened;
    bool openUrl(const QUrl &url) override
    {
        opened << url;
        return true;
    }
};

// A started frame whose active document is typed into as on a US keyboard.
class EditingFixture : public DocumentFixture
{
protected:
    frmDocument *open()
    {
        if (!start())
            return nullptr;
        frmDocument *document = active();
        if (document)
            document->setLinkOpener(links);
        return document;
    }

    // one key going down and up, with the text it types
    static void press(QWidget *target, int key, Qt::KeyboardModifiers modifiers, const QString &text = QString())
    {
        QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(target, &down);
        QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
        QApplication::sendEvent(target, &up);
    }

    // each character as its US-keyboard key: capitals and the upper signs of the keys with Shift
    static void keys(QWidget *target, const QString &text)
    {
        static const QString shifted = QStringLiteral("~!@#$%^&*()_+{}|:\"<>?");
        for (const QChar c : text) {
            const bool shift = c.isUpper() || shifted.contains(c);
            const int key = c == u'\b' ? int(Qt::Key_Backspace) : int(c.toUpper().unicode());
            press(target, key, shift ? Qt::ShiftModifier : Qt::NoModifier, c == u'\b' ? QString() : QString(c));
        }
    }

    FakeLinkOpener links;
};

} // namespace penwhistle::fakes
