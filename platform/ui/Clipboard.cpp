#include "platform/ui/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace qel {

void copyToClipboard(const QString &text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    clipboard->clear();
    clipboard->setText(text);
}

} // namespace qel
