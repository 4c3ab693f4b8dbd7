/*
 * Asks for one line of text with Qt's input dialog over the owner window; a cancel gives no answer
 * rather than the text shown.
 */
#include "platform/ui/InputBoxService.h"

#include "platform/ui/KeyboardReturn.h"

#include <QInputDialog>
#include <QLineEdit>

namespace qel {

QtInputBoxService::QtInputBoxService(QWidget *owner)
    : m_owner(owner)
{
}

std::optional<QString> QtInputBoxService::InputBox(
    const QString &prompt, const QString &title, const QString &defaultText)
{
    bool accepted = false;
    // Declared before the dialog, so it is destroyed after getText returns and gives the keyboard
    // back then.
    const KeyboardReturn back;
    const QString answer = QInputDialog::getText(m_owner, title, prompt, QLineEdit::Normal, defaultText, &accepted);
    if (!accepted)
        return std::nullopt;
    return answer;
}

} // namespace qel
