/*
 * Tests for the About popup and for OpenLink. The popup is found as a child named m_About, checked
 * for its window flags and title, and driven with QTest mouse events to check how its Close button
 * is drawn when pressed. CaughtLinks routes desktop link opening for five schemes to a UrlCatcher
 * for the life of one test, so no outside program is started. FakeLinkOpener records what OpenLink
 * passes once the button is given its own opener, and the last test checks that the desktop then
 * receives nothing.
 */
#include "controls/qelButton/qelButtonAbout.h"

#include "platform/shell/LinkOpener.h"
#include "tests/controls/qelButton/ButtonFixture.h"

#include <QDesktopServices>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

using namespace qel;
using namespace qel::test;

namespace {

// Takes the links the desktop would open.
class UrlCatcher final : public QObject
{
    Q_OBJECT

public:
    // Every URL handed to the slot, in order; the link test clears it before each case.
    QList<QUrl> urls;

public slots:
    void open(const QUrl &url) { urls << url; }
};

// Registers the catcher for web and mail links for one test.
class CaughtLinks
{
public:
    // setUrlHandler makes QDesktopServices::openUrl call the catcher's open slot for each of these
    // schemes instead of the system handler.
    CaughtLinks()
    {
        for (const char *scheme : Schemes)
            QDesktopServices::setUrlHandler(QLatin1String(scheme), &catcher, "open");
    }
    // Unregisters each scheme so that later tests reach the normal handlers again.
    ~CaughtLinks()
    {
        for (const char *scheme : Schemes)
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }

    UrlCatcher catcher;

private:
    static constexpr const char *Schemes[] = {"http", "https", "ftp", "mailto", "file"};
};

// Records the addresses it is asked to open and answers as told.
class FakeLinkOpener final : public LinkOpener
{
public:
    // The answer openUrl gives; a test switches it off to reach the failure result.
    bool succeeds = true;
    QList<QUrl> opened;
    bool openUrl(const QUrl &url) override
    {
        opened << url;
        return succeeds;
    }
};

// Green channel of one popup pixel, compared against the face's green to tell lighter pixels from
// darker ones.
int greenAt(const qelButtonAboutPopup &popup, int x, int y)
{
    return greenOf(OleColor(popup.canvas().GetPixel(x, y)));
}

} // namespace

using qelButtonAbout = ButtonTest;

TEST_F(qelButtonAbout, AboutShowsOneFloatingPopupOwnedByTheButton)
{
    auto button = makeButton({{"Style", 5}});
    button->About();
    auto *popup = button->findChild<qelButtonAboutPopup *>(QStringLiteral("m_About"));
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_TRUE(popup->isWindow());
    EXPECT_TRUE(popup->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(popup->windowTitle(), QStringLiteral("About qelButton 3.0"));
    button->About();
    // A second About reuses the popup instead of adding another one.
    EXPECT_EQ(button->findChildren<qelButtonAboutPopup *>().size(), 1);
}

TEST_F(qelButtonAbout, APressDrawsTheCloseButtonPressedAndAClickAnywhereHides)
{
    auto button = makeButton({{"Style", 5}});
    button->About();
    auto *popup = button->findChild<qelButtonAboutPopup *>(QStringLiteral("m_About"));
    ASSERT_NE(popup, nullptr);
    const int face = greenOf(SysColors::Get(COLOR_BTNFACE));
    const OleColor shadow = SysColors::Get(COLOR_BTNSHADOW);
    // raised: lighter than the face at the top of the Close button, darker at its foot
    EXPECT_GT(greenAt(*popup, 320, 81), face);
    EXPECT_LT(greenAt(*popup, 320, 105), face);
    EXPECT_EQ(popup->canvas().GetPixel(320, 80), std::int64_t(shadow));
    EXPECT_EQ(popup->canvas().GetPixel(290, 80), std::int64_t(SysColors::Get(COLOR_BTNFACE)));

    // a press outside the Close button still draws it pressed, and its release closes the popup
    QTest::mousePress(popup, Qt::LeftButton, {}, QPoint(10, 10));
    // A press anywhere in the popup marks Close as pressed and redraws it sunken, so the lighter
    // and darker ends swap.
    EXPECT_TRUE(popup->closePressed());
    EXPECT_LT(greenAt(*popup, 320, 81), face);
    EXPECT_GT(greenAt(*popup, 320, 105), face);
    QTest::mouseRelease(popup, Qt::LeftButton, {}, QPoint(10, 10));
    // The release, even outside the Close button, hides the popup.
    EXPECT_FALSE(popup->isVisible());
}

TEST_F(qelButtonAbout, OpenLinkHandsOnlyWebAndMailLinksToTheDesktop)
{
    CaughtLinks links;
    auto button = makeButton({{"Style", 5}});
    struct Case
    {
        QString link;
        bool opened;
        QUrl url;
    };
    // Web links, bare www addresses and mail links reach the desktop, with www gaining an http
    // prefix; missing paths, an existing local file, file URLs and empty text are refused before
    // reaching it.
    const Case cases[] = {
        {"https://example.org/page", true, QUrl("https://example.org/page")},
        {"www.example.org", true, QUrl("http://www.example.org")},
        {"mailto:someone@example.org", true, QUrl("mailto:someone@example.org")},
        {"/no/such/folder/file.txt", false, {}},
        {QStringLiteral(QEL_SOURCE_DIR "/README.md"), false, {}},
        {"file:///etc/hostname", false, {}},
        {"", false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.link.toStdString());
        links.catcher.urls.clear();
        const int result = button->OpenLink(c.link);
        if (c.opened) {
            // Results above 32 count as opened, and 32 or less as refused.
            EXPECT_GT(result, 32);
            EXPECT_EQ(links.catcher.urls, QList<QUrl> {c.url});
        } else {
            EXPECT_LE(result, 32);
            EXPECT_TRUE(links.catcher.urls.isEmpty());
        }
    }
    EXPECT_EQ(button->OpenLink("/no/such/folder/file.txt"), OpenLinkResult::FileNotFound);
}

TEST_F(qelButtonAbout, OpenLinkGoesThroughTheLinkOpenerTheButtonIsGiven)
{
    CaughtLinks desktop;
    FakeLinkOpener links;
    auto button = makeButton({{"Style", 5}});
    button->setLinkOpener(links);
    // Surrounding spaces are dropped before the www address gets its http prefix.
    EXPECT_EQ(button->OpenLink(" www.example.org "), OpenLinkResult::Success);
    links.succeeds = false;
    EXPECT_EQ(button->OpenLink("https://example.org/page"), OpenLinkResult::Failed);
    // An existing local file is refused as AccessDenied without reaching the opener, which
    // therefore records only the two web addresses.
    EXPECT_EQ(button->OpenLink(QStringLiteral(QEL_SOURCE_DIR "/README.md")), OpenLinkResult::AccessDenied);
    EXPECT_EQ(links.opened, (QList<QUrl> {QUrl("http://www.example.org"), QUrl("https://example.org/page")}));
    EXPECT_TRUE(desktop.catcher.urls.isEmpty());
}

#include "qelButtonAboutTest.moc"
