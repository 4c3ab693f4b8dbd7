/*
 * Thin wrappers over the application's QClipboard that do nothing, or return empty text, when no
 * clipboard exists.
 */
#include "platform/ui/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace qel {

void copyToClipboard(const QString &text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    // Clearing first drops every format held, so a later paste finds only this text.
    clipboard->clear();
    clipboard->setText(text);
}

QString clipboardText()
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    // an emptied clipboard has no data at all on some platforms
    const QMimeData *data = clipboard ? clipboard->mimeData() : nullptr;
    return data && data->hasText() ? data->text() : QString();
}

void clearClipboard()
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->clear();
}

} // namespace qel
