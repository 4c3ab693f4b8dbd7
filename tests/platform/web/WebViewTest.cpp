/*
 * Checks WebView against local MHTML archives written by the fixture: the find that walks the
 * matches, the empty body of a blank page, pages that show nothing, body zoom, history commands
 * without history and the renderer shared by several views. Each check that needs the engine waits
 * for the asynchronous answer through the helpers in WebTestSupport.h.
 */
#include "tests/platform/web/WebTestSupport.h"

#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineView>

using namespace qel;
using namespace qel::test;

namespace {

// The 3000-pixel spacers push the second and third matches far below the first screen, so finding
// them has to scroll the page.
const QByteArray ThreeMatches = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>"
                                "<p id=\"first\">alpha good one</p>"
                                "<div style=\"height: 3000px\"></div>"
                                "<p id=\"second\">beta Good two</p>"
                                "<div style=\"height: 3000px\"></div>"
                                "<p id=\"third\">gamma good three</p></body></html>";

// Returns the id of the paragraph holding the selection, a colon and the selected text, or 'none'
// when nothing is selected.
const QString SelectedParagraph
    = QStringLiteral("(function () { var s = window.getSelection(); return s.rangeCount && !s.isCollapsed ? "
                     "s.anchorNode.parentNode.id + ':' + s.toString() : 'none'; })()");

class WebViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        m_view.resize(640, 480);
        m_view.show();
    }
    QUrl archive(const QByteArray &html, const QByteArray &lineEnd = "\r\n")
    {
        // Numbered names give each page its own file, which keeps a page that is still loaded from
        // being overwritten.
        const QString path = m_folder.filePath(QStringLiteral("page%1.mht").arg(++m_pages));
        writeFile(path, mhtml(html, lineEnd));
        return QUrl::fromLocalFile(path);
    }

    QTemporaryDir m_folder;
    int m_pages = 0;
    WebView m_view;
};

} // namespace

TEST_F(WebViewTest, FindWalksTheMatchesThenAsksAndStartsAgainFromTheTop)
{
    ASSERT_TRUE(navigateAndWait(m_view, archive(ThreeMatches)));
    // The find ignores case, so "Good" in the second paragraph matches. After the third match the
    // next find answers NoMore and leaves the selection where it was.
    const std::pair<FindResult, const char *> steps[] = {
        {FindResult::Found, "first:good"},
        {FindResult::Found, "second:Good"},
        {FindResult::Found, "third:good"},
        {FindResult::NoMore, "third:good"},
    };
    for (const auto &[result, selected] : steps) {
        SCOPED_TRACE(selected);
        EXPECT_EQ(findNext(m_view, QStringLiteral("good")), result);
        EXPECT_EQ(script(m_view, SelectedParagraph), QString::fromLatin1(selected));
    }
    // the last match lies far down the page
    EXPECT_GT(script(m_view, QStringLiteral("String(window.scrollY)")).toInt(), 1000);

    // ReturnToStart clears the selection and scrolls back to the top, so the next find starts
    // again from the first paragraph.
    m_view.ReturnToStart();
    EXPECT_EQ(script(m_view, SelectedParagraph), QStringLiteral("none"));
    EXPECT_EQ(script(m_view, QStringLiteral("String(window.scrollY)")), QStringLiteral("0"));
    EXPECT_EQ(findNext(m_view, QStringLiteral("good")), FindResult::Found);
    EXPECT_EQ(script(m_view, SelectedParagraph), QStringLiteral("first:good"));

    // after a match an absent text asks to return; with nothing selected it is simply not found
    EXPECT_EQ(findNext(m_view, QStringLiteral("zzz")), FindResult::NoMore);
    m_view.ReturnToStart();
    EXPECT_EQ(findNext(m_view, QStringLiteral("zzz")), FindResult::NotFound);
}

TEST_F(WebViewTest, ABlankOrNotYetLoadedPageHasAnEmptyBody)
{
    WebView fresh;
    // Navigating a fresh view to about:blank does not create an engine, and its body counts as
    // empty.
    fresh.Navigate(QUrl(QStringLiteral("about:blank")));
    EXPECT_FALSE(fresh.hasEngine()); // a blank page needs no engine
    EXPECT_EQ(findNext(fresh, QStringLiteral("good")), FindResult::EmptyBody);

    // a view with an engine goes to the blank page like any other
    ASSERT_TRUE(navigateAndWait(m_view, archive(ThreeMatches)));
    // A view that already has an engine keeps it and loads the blank page through it, so its
    // location becomes about:blank.
    ASSERT_TRUE(navigateAndWait(m_view, QUrl(QStringLiteral("about:blank"))));
    EXPECT_EQ(m_view.LocationURL(), QUrl(QStringLiteral("about:blank")));
    EXPECT_EQ(findNext(m_view, QStringLiteral("good")), FindResult::EmptyBody);
}

TEST_F(WebViewTest, AnArchiveWithLineFeedsOnlyShowsNothing)
{
    // The same archive with bare line feeds shows an empty body, while carriage return line ends
    // show the text.
    ASSERT_TRUE(navigateAndWait(m_view, archive(ThreeMatches, "\n")));
    EXPECT_TRUE(bodyText(m_view).trimmed().isEmpty());
    ASSERT_TRUE(navigateAndWait(m_view, archive(ThreeMatches, "\r\n")));
    EXPECT_TRUE(bodyText(m_view).contains(QStringLiteral("gamma good three")));
}

TEST_F(WebViewTest, ZoomSetsTheBodyZoomOfTheCurrentPageOnly)
{
    // With no page loaded, nothing receives the zoom.
    m_view.SetBodyZoom(QStringLiteral("200%")); // nothing loaded: nothing happens
    ASSERT_TRUE(navigateAndWait(m_view, archive(ThreeMatches)));
    m_view.SetBodyZoom(QStringLiteral("200%"));
    EXPECT_EQ(script(m_view, QStringLiteral("getComputedStyle(document.body).zoom")), QStringLiteral("2"));
    m_view.SetBodyZoom(QStringLiteral("70%"));
    EXPECT_EQ(script(m_view, QStringLiteral("getComputedStyle(document.body).zoom")), QStringLiteral("0.7"));
    // A new page starts again at zoom 1, because the zoom was set on the body of the page that was
    // loaded before.
    ASSERT_TRUE(navigateAndWait(m_view, archive(ThreeMatches)));
    EXPECT_EQ(script(m_view, QStringLiteral("getComputedStyle(document.body).zoom")), QStringLiteral("1"));
}

TEST_F(WebViewTest, HistoryCommandsWithoutHistoryDoNothing)
{
    WebView fresh;
    // None of these calls creates an engine on a view that has never navigated.
    fresh.GoBack();
    fresh.GoForward();
    fresh.Refresh();
    fresh.Stop();
    EXPECT_FALSE(fresh.hasEngine());

    ASSERT_TRUE(navigateAndWait(m_view, archive(ThreeMatches)));
    const QUrl first = m_view.LocationURL();
    // With a single page there is nothing to go back to or forward to, so the location stays the
    // same.
    m_view.GoBack(); // no page before the first
    m_view.GoForward();
    EXPECT_EQ(m_view.LocationURL(), first);
}

TEST_F(WebViewTest, LocalPagesOfSeveralViewsShareOneRenderer)
{
    WebView other;
    other.resize(640, 480);
    other.show();
    ASSERT_TRUE(navigateAndWait(m_view, archive(ThreeMatches)));
    ASSERT_TRUE(navigateAndWait(other, archive(ThreeMatches)));
    const auto renderer = [](WebView &view) {
        const auto *engine = view.findChild<QWebEngineView *>();
        // A view without a QWebEngineView child reports 0, so the EXPECT_NE above also fails when
        // the first view has no engine.
        return engine ? engine->page()->renderProcessPid() : 0;
    };
    EXPECT_NE(renderer(m_view), 0);
    EXPECT_EQ(renderer(other), renderer(m_view));
    EXPECT_EQ(bodyText(other), bodyText(m_view));
}
