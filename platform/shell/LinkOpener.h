#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace qel {

// The address a link opens: http, https, ftp and mailto links as they stand, "www." addresses as http. Any
// other scheme (file:, custom handlers) gives nothing, so a document cannot start programs through a click.
std::optional<QUrl> openableLinkUrl(const QString &link);

// Opens addresses with the desktop's default handler.
class LinkOpener
{
public:
    virtual ~LinkOpener() = default;
    // False when the desktop could not open it.
    virtual bool openUrl(const QUrl &url) = 0;

    // Opens a link found in a text when it is one that may be opened (openableLinkUrl); false otherwise.
    bool openLink(const QString &link)
    {
        const auto url = openableLinkUrl(link);
        return url && openUrl(*url);
    }
};

// Hands addresses to QDesktopServices, never to a shell or a command line.
class DesktopLinkOpener final : public LinkOpener
{
public:
    bool openUrl(const QUrl &url) override;
};

} // namespace qel
