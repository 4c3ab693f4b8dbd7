// The learning section's pages and the page views' find prompt, in the real engine.
#include "tests/platform/web/WebTestSupport.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWebEngineFindTextResult>
#include <QWebEnginePage>
#include <QWebEngineView>

using namespace qel;
using namespace qel::test;

namespace {

// Builds an absolute path under the source tree's data/learning folder from a page name written
// with backslashes: "\\docv\\animal.mht" becomes ".../data/learning/docv/animal.mht".
QString learningPage(const char *page)
{
    return QStringLiteral(QEL_SOURCE_DIR "/data/learning") + QString::fromLatin1(page).replace(u'\\', u'/');
}

} // namespace

// Each page of the section loads, holds a word of its own and shows its pictures.
TEST(LearningPagesWeb, EachPageLoadsWithItsTextAndPictures)
{
    // Each lesson page is paired with a word expected on that page; lesson pages are checked for
    // text only.
    const std::pair<const char *, const char *> lessons[] = {
        {"\\docv\\tense16.mht", "Past Perfect Continuous"},
        {"\\docv\\avsbr.mht", "elevator"},
        {"\\docv\\most_common_ind.mht", "because"},
        {"\\docv\\doc_pen.ind.htm", "Huruf kapital"},
        {"\\docv\\classi_ind.mht", "Keluarga"},
        {"\\docv\\numeric.mht", "setengah delapan"},
    };
    // Category pages are also checked for their picture grids.
    const std::pair<const char *, const char *> categories[] = {
        {"\\docv\\animal.mht", "Kucing"},
        {"\\docv\\building.mht", "Jembatan"},
        {"\\docv\\anatomy.mht", "Telinga"},
        {"\\docv\\art.mht", "Lukisan"},
        {"\\docv\\plant.mht", "Pohon"},
        {"\\docv\\vehicle.mht", "Sepeda"},
        {"\\docv\\vegetable.mht", "Wortel"},
        {"\\docv\\food.mht", "Nasi"},
        {"\\docv\\sport.mht", "Renang"},
        {"\\docv\\business.mht", "Uang"},
        {"\\docv\\bird.mht", "Burung hantu"},
    };
    // One view serves every row, so the pages load one after another in the order listed.
    WebView view;
    view.resize(800, 600);
    view.show();
    // An ASSERT inside the lambda only leaves the lambda, so a missing or failed page fails its
    // own row and the loops go on to the next page.
    const auto check = [&view](const char *page, const char *word, bool pictures) {
        SCOPED_TRACE(page);
        const QString path = learningPage(page);
        ASSERT_TRUE(QFileInfo::exists(path));
        ASSERT_TRUE(navigateAndWait(view, QUrl::fromLocalFile(path)));
        const QString body = bodyText(view);
        EXPECT_TRUE(body.contains(QString::fromUtf8(word))) << body.left(300).toStdString();
        // The script returns "broken/total"; only the part before the slash is compared, so "0/12"
        // passes and "2/12" fails.
        if (pictures) {
            // every picture of the grid is decoded from the archive
            EXPECT_EQ(script(view,
                          QStringLiteral("Array.from(document.images).filter(i => !i.complete || "
                                         "i.naturalWidth === 0).length + '/' + document.images.length"))
                          .section(u'/', 0, 0),
                QStringLiteral("0"));
            // A page with no images would pass the check above, so at least six must exist.
            EXPECT_GE(script(view, QStringLiteral("String(document.images.length)")).toInt(), 6);
        }
    };
    for (const auto &[page, word] : lessons)
        check(page, word, false);
    for (const auto &[page, word] : categories)
        check(page, word, true);
}

// Ctrl+F in a page opens the find prompt; Enter selects the next match.
TEST(LearningPagesWeb, CtrlFOpensTheFindPromptThatFindsInThePage)
{
    WebView view;
    view.resize(800, 600);
    view.show();
    ASSERT_TRUE(navigateAndWait(view, QUrl::fromLocalFile(learningPage("\\docv\\animal.mht"))));
    auto *engine = view.findChild<QWebEngineView *>();
    ASSERT_NE(engine, nullptr);
    auto *box = view.findChild<QLineEdit *>(QStringLiteral("findBox"));
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isVisible());

    // The key goes to the engine's focus proxy when there is one, since that widget receives
    // keyboard input.
    QWidget *page = engine->focusProxy() ? engine->focusProxy() : engine;
    page->setFocus();
    QTest::keyClick(page, Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(box->isVisible());
    EXPECT_TRUE(box->hasFocus());

    // The spy is attached before typing so that the asynchronous result is not missed.
    QSignalSpy finished(engine->page(), &QWebEnginePage::findTextFinished);
    QTest::keyClicks(box, QStringLiteral("kelinci"));
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_TRUE(finished.wait(EngineTimeout));
    // The first result must show exactly one match, which is the active one, and the match label
    // reads "active/total", here "1/1".
    const auto result = finished.takeFirst().at(0).value<QWebEngineFindTextResult>();
    EXPECT_EQ(result.numberOfMatches(), 1);
    EXPECT_EQ(result.activeMatch(), 1);
    EXPECT_EQ(view.findChild<QLabel *>(QStringLiteral("findMatches"))->text(), QStringLiteral("1/1"));

    // Escape from the box hides the prompt again.
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_FALSE(box->isVisible());
}
