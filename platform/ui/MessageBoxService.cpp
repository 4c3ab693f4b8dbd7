/*
 * Turns a message request into a modal Qt message box and turns the button pressed back into the
 * program's result. MsgBox fills in the program's title where none is given, then hands the
 * request to present. The Qt service's present normalises line breaks and keeps the keyboard's
 * window across the box.
 */
#include "platform/ui/MessageBoxService.h"

#include "platform/ui/KeyboardReturn.h"

#include <QMessageBox>
#include <utility>

namespace qel {

MessageBoxService::MessageBoxService(QString applicationTitle)
    : m_applicationTitle(std::move(applicationTitle))
{
}

MsgResult MessageBoxService::MsgBox(const QString &prompt, MsgButtons buttons, MsgIcon icon, const QString &title)
{
    // An empty title, the default included, means the application title; any other title is shown
    // as given.
    return present({prompt, buttons, icon, title.isEmpty() ? m_applicationTitle : title});
}

QtMessageBoxService::QtMessageBoxService(QString applicationTitle, QWidget *parent)
    : MessageBoxService(std::move(applicationTitle))
    , m_parent(parent)
{
}

namespace {

QMessageBox::Icon toQtIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Critical:
        return QMessageBox::Critical;
    case MsgIcon::Question:
        return QMessageBox::Question;
    case MsgIcon::Exclamation:
        return QMessageBox::Warning;
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::None:
        // None falls through to NoIcon below.
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons toQtButtons(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::AbortRetryIgnore:
        return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    case MsgButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MsgButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::RetryCancel:
        return QMessageBox::Retry | QMessageBox::Cancel;
    case MsgButtons::OkOnly:
        break;
    }
    return QMessageBox::Ok;
}

MsgResult fromQtButton(int button)
{
    switch (button) {
    case QMessageBox::Cancel:
        return MsgResult::Cancel;
    case QMessageBox::Abort:
        return MsgResult::Abort;
    case QMessageBox::Retry:
        return MsgResult::Retry;
    case QMessageBox::Ignore:
        return MsgResult::Ignore;
    case QMessageBox::Yes:
        return MsgResult::Yes;
    case QMessageBox::No:
        return MsgResult::No;
    // Ok, and any button not listed above, come back as Ok.
    default:
        return MsgResult::Ok;
    }
}

} // namespace

MsgResult QtMessageBoxService::present(const MessageRequest &request)
{
    QString text = request.prompt;
    // a lone CR starts a new line in the Windows box
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Runs after CR LF pairs became LF, so each CR left stands alone: "a CR LF b CR c" ends as
    // three lines.
    text.replace(u'\r', u'\n');
    // Declared before the box, so it is destroyed after exec has returned and hands the keyboard
    // back then.
    const KeyboardReturn back;
    QMessageBox box(toQtIcon(request.icon), request.title, text, toQtButtons(request.buttons), m_parent);
    // exec returns the standard button that was pressed, and fromQtButton maps it to the program's
    // result.
    return fromQtButton(box.exec());
}

} // namespace qel
