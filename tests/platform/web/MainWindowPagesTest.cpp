// The main window with real page views: the start pages, the load buttons, the navigation buttons and the
// progress bars over local pages.
#include "controls/qelButton/qelButton.h"
#include "tests/platform/web/WebTestSupport.h"
#include "tests/translator/TranslatorFixture.h"

#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTabWidget>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

using namespace translator;
using namespace translator::test;
using qel::WebView;

namespace {

class MainWindowPagesTest : public MainWindowTest
{
protected:
    // Each test gets a window whose web panes are real WebView objects and a program folder
    // holding a copy of the shipped pages and a standard database, so pages load from local files.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        m_services->webView = [](QWidget *parent) { return new WebView(parent); };
        // the shipped pages, in the program folder
        const QString source = QStringLiteral(QEL_SOURCE_DIR) + QStringLiteral("/data/pages");
        QDirIterator pages(source, QDir::Files, QDirIterator::Subdirectories);
        while (pages.hasNext()) {
            const QString path = pages.next();
            const QString relative = QDir(source).relativeFilePath(path);
            // The subfolders of each page are made first, since QFile::copy does not create them.
            QDir(m_folder.path()).mkpath(QFileInfo(relative).path());
            QFile::copy(path, m_folder.filePath(relative));
        }
        writeStandardDatabase(m_folder.path());
    }
    // The cast relies on the webView factory set in SetUp, which makes every pane a WebView.
    WebView *view(qel::WebPane *pane) { return static_cast<WebView *>(pane); }
    // Opens the tab pages that hold the widget, as a user clicking through the tabs does.
    void openPageOf(QWidget *widget)
    {
        // Each QTabWidget above the widget is switched to the tab that holds it, so with nested
        // tabs every level is opened and the widget ends up shown.
        for (QWidget *ancestor = widget->parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
            if (auto *tabs = qobject_cast<QTabWidget *>(ancestor)) {
                for (int i = 0; i < tabs->count(); ++i) {
                    if (tabs->widget(i)->isAncestorOf(widget))
                        tabs->setCurrentIndex(i);
                }
            }
        }
    }
};

} // namespace

TEST_F(MainWindowPagesTest, StartPagesLoadOnceTheirPageIsShownAndProgressEndsHidden)
{
    ASSERT_EQ(loadWindow(), frmQuorvendal::LoadResult::Continue);
    // no engine is made while the window loads
    for (qel::WebPane *pane : m_window->findChildren<qel::WebPane *>())
        EXPECT_FALSE(view(pane)->hasEngine()) << pane->objectName().toStdString();

    QSignalSpy progress(control<qel::WebPane>("miniWeb"), &qel::WebPane::ProgressChange);
    QSignalSpy loaded(control<qel::WebPane>("miniWeb"), &qel::WebPane::NavigateComplete);
    m_window->show();
    // Showing the window puts miniWeb on screen, which starts its first load.
    ASSERT_TRUE(loaded.wait(qel::test::EngineTimeout));
    EXPECT_TRUE(control<QProgressBar>("ProgressBar3")->isHidden());
    EXPECT_EQ(control<QProgressBar>("ProgressBar3")->value(), 0);
    bool shown = false;
    // The spy keeps every ProgressChange; at least one value above zero shows the bar was driven
    // during the load, although it ends hidden and back at 0.
    for (const QList<QVariant> &event : progress)
        shown = shown || event.at(0).toInt() > 0;
    EXPECT_TRUE(shown);
    EXPECT_TRUE(
        qel::test::bodyText(*view(control<qel::WebPane>("miniWeb"))).contains(QStringLiteral("Wikipedia Search")));

    // the online translator's start page waits for its tab
    EXPECT_FALSE(view(control<qel::WebPane>("transOn"))->hasEngine());
    QSignalSpy translatorLoaded(control<qel::WebPane>("transOn"), &qel::WebPane::NavigateComplete);
    // The translator pane's load is deferred until its tab is opened, so the spy waits only after
    // this call.
    openPageOf(control<qel::WebPane>("transOn"));
    ASSERT_TRUE(translatorLoaded.wait(qel::test::EngineTimeout));
    EXPECT_TRUE(control<QProgressBar>("ProgressBar4")->isHidden());
    EXPECT_TRUE(
        qel::test::bodyText(*view(control<qel::WebPane>("transOn"))).contains(QStringLiteral("Online Translator")));

    // the blank views never needed an engine
    for (qel::WebPane *pane : {control<qel::WebPane>("kbbi"), control<qel::WebPane>("baku"),
             control<qel::WebPane>("irregular"), control<qel::WebPane>("advv")})
        EXPECT_FALSE(view(pane)->hasEngine()) << pane->objectName().toStdString();
}

TEST_F(MainWindowPagesTest, TheNavigationButtonsFollowTheViewsHistory)
{
    ASSERT_EQ(loadWindow(), frmQuorvendal::LoadResult::Continue);
    m_window->show();
    WebView *mini = view(control<qel::WebPane>("miniWeb"));
    QSignalSpy loaded(mini, &qel::WebPane::NavigateComplete);
    ASSERT_TRUE(loaded.wait(qel::test::EngineTimeout));
    const QUrl home = mini->LocationURL();
    // After a second page the view has one page behind it, which back, forward and refresh then
    // walk through.
    ASSERT_TRUE(qel::test::navigateAndWait(
        *mini, QUrl::fromLocalFile(m_folder.filePath(QStringLiteral("docv/irrVerb.htm")))));

    // Each step clears the spy so that the wait sees only the load caused by the next click.
    loaded.clear();
    emit control<qelButton>("qelButton25")->Click(); // back
    ASSERT_TRUE(loaded.wait(qel::test::EngineTimeout));
    EXPECT_EQ(mini->LocationURL(), home);
    loaded.clear();
    emit control<qelButton>("qelButton27")->Click(); // forward
    ASSERT_TRUE(loaded.wait(qel::test::EngineTimeout));
    EXPECT_TRUE(mini->LocationURL().path().endsWith(QStringLiteral("irrVerb.htm")));
    loaded.clear();
    emit control<qelButton>("qelButton26")->Click(); // refresh
    ASSERT_TRUE(loaded.wait(qel::test::EngineTimeout));
    EXPECT_TRUE(control<QProgressBar>("ProgressBar3")->isHidden());

    // back and stop on a view without history raise nothing
    emit control<qelButton>("qelButton24")->Click();
    // Passes when these clicks return without raising anything; there is nothing to check
    // afterwards.
    emit control<qelButton>("vbButton6")->Click();
}

TEST_F(MainWindowPagesTest, LoadDatabasesThenFindOnTheSlangPages)
{
    ASSERT_EQ(loadWindow(), frmQuorvendal::LoadResult::Continue);
    m_window->show();
    openPageOf(control<qel::WebPane>("slangconv"));
    QSignalSpy conv(control<qel::WebPane>("slangconv"), &qel::WebPane::NavigateComplete);
    QSignalSpy abbreviations(control<qel::WebPane>("slangadd"), &qel::WebPane::NavigateComplete);
    // The button loads both slang pages.
    emit control<qelButton>("qelButton18")->Click();
    // A load may already have finished during the click; the count is checked first because wait
    // only catches signals emitted after it starts.
    ASSERT_TRUE(conv.count() > 0 || conv.wait(qel::test::EngineTimeout));
    ASSERT_TRUE(abbreviations.count() > 0 || abbreviations.wait(qel::test::EngineTimeout));
    EXPECT_TRUE(
        qel::test::bodyText(*view(control<qel::WebPane>("slangadd"))).contains(QStringLiteral("be right back")));

    // a text the page does not hold, nothing selected: the not-found box
    control<QLineEdit>("Text7")->setText(QStringLiteral("qwertyuiop"));
    emit control<qelButton>("qelButton17")->Click();
    // the answer comes from the engine
    EXPECT_TRUE(QTest::qWaitFor([this] { return !m_messages->shown.empty(); }, qel::test::EngineTimeout));
    ASSERT_EQ(m_messages->shown.size(), 1u);
    EXPECT_EQ(
        m_messages->shown[0].prompt, QStringLiteral("Finished searching document - 'qwertyuiop' was not found.  "));
}

TEST_F(MainWindowPagesTest, TheSuitesOwnPagesAllShareOneRenderer)
{
    ASSERT_EQ(loadWindow(), frmQuorvendal::LoadResult::Continue);
    QSignalSpy encyclopedia(control<qel::WebPane>("miniWeb"), &qel::WebPane::NavigateComplete);
    QSignalSpy phrases(control<qel::WebPane>("webBrwPhrs"), &qel::WebPane::NavigateComplete);
    m_window->show();
    // The pages may already have loaded while the window was shown, so an earlier signal counts as
    // well.
    ASSERT_TRUE(encyclopedia.count() > 0 || encyclopedia.wait(qel::test::EngineTimeout));
    ASSERT_TRUE(phrases.count() > 0 || phrases.wait(qel::test::EngineTimeout));
    // a page opened later, of another file and kind (an archive, then a plain page)
    QSignalSpy translator(control<qel::WebPane>("transOn"), &qel::WebPane::NavigateComplete);
    openPageOf(control<qel::WebPane>("transOn"));
    ASSERT_TRUE(translator.wait(qel::test::EngineTimeout));
    QSignalSpy verbs(control<qel::WebPane>("irregular"), &qel::WebPane::NavigateComplete);
    openPageOf(control<qel::WebPane>("irregular"));
    // The verbs page stays blank until this button loads it, even once its tab is open.
    emit control<qelButton>("BrelVistaButton2")->Click();
    ASSERT_TRUE(verbs.wait(qel::test::EngineTimeout));

    const auto renderer = [this](const char *name) {
        const auto *engine = control<qel::WebPane>(name)->findChild<QWebEngineView *>();
        // A pane without an engine has no QWebEngineView child and reports 0, which can never
        // equal a real process id.
        return engine ? engine->page()->renderProcessPid() : 0;
    };
    const qint64 shared = renderer("miniWeb");
    EXPECT_NE(shared, 0);
    for (const char *name : {"webBrwPhrs", "transOn", "irregular"})
        EXPECT_EQ(renderer(name), shared) << name;
}
