/*
 * Decides which link texts may be opened and hands an accepted address to the desktop's URL
 * handler.
 */
#include "platform/shell/LinkOpener.h"

#include <QDesktopServices>

namespace qel {

std::optional<QUrl> openableLinkUrl(const QString &link)
{
    const QString text = link.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    if (text.startsWith(QLatin1String("www."), Qt::CaseInsensitive)) {
        const QUrl url(QStringLiteral("http://") + text, QUrl::StrictMode);
        return url.isValid() && !url.host().isEmpty() ? std::optional<QUrl>(url) : std::nullopt;
    }
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    // A mailto link needs an address in its path, while http, https and ftp links need a host.
    if (scheme == QLatin1String("mailto"))
        return url.path().isEmpty() ? std::nullopt : std::optional<QUrl>(url);
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("ftp"))
        return url.host().isEmpty() ? std::nullopt : std::optional<QUrl>(url);
    return std::nullopt;
}

bool DesktopLinkOpener::openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

} // namespace qel
