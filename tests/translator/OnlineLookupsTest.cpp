/*
 * Google Test cases for the online lookup pages of the main window. Two tests call free functions
 * directly: progressChange, which turns a load's progress and maximum into a bar state, and
 * encyclopediaUrl, which builds a search address. The fixture tests load the window over a
 * standard database and act through its controls. The fake web panes record navigations, commands
 * and options, a fake internet probe answers connection queries, and each check reads the right
 * fake after a click, key press, menu trigger or emitted progress signal.
 */
#include "translator/pages/OnlineLookups.h"

#include "controls/qelButton/qelButton.h"
#include "platform/ui/Menus.h"
#include "tests/translator/TranslatorFixture.h"
#include "translator/tray/frmTray.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QTest>

using namespace translator;
using namespace translator::test;

namespace {

// Fixture shared by the window tests: SetUp writes the standard database into the temporary folder
// and then loads the main window over it, so each test starts from the state the load handler
// leaves.
class OnlineLookupsTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        writeStandardDatabase(m_folder.path());
        // ASSERT inside SetUp ends the test before its body runs when loading does not return
        // Continue, so no test acts on a half-loaded window.
        ASSERT_EQ(loadWindow(), frmQuorvendal::LoadResult::Continue);
    }
};

} // namespace

// The percentage is progress * 100 / maximum rounded to the nearest integer, with exact halves
// going to the even neighbour. For example 50 of 200 gives 25, 1 of 8 gives 12.5 and so 12, and 3
// of 8 gives 37.5 and so 38. A progress of -1, a maximum of 0 or a progress above the maximum
// keeps the previous state, and 0 hides the bar and sets it to 0.
TEST(ProgressChange, FollowsTheEventsOfALoad)
{
    struct Case
    {
        const char *name;
        int progress;
        int maximum;
        ProgressState previous;
        ProgressState expected;
    };
    // Most of the cases start from a shown bar at 40, so a case that must leave the state alone
    // can be told apart from one that resets it.
    const ProgressState shown40 {true, 40};
    const Case cases[] = {
        {"a quarter", 50, 200, {}, {true, 25}},
        {"finished changes nothing", -1, 100, shown40, shown40},
        {"zero hides at 0", 0, 100, shown40, {false, 0}},
        {"zero maximum fails", 10, 0, shown40, shown40},
        {"above the bar's maximum fails", 300, 100, shown40, shown40},
        {"halves go to even, down", 1, 8, {}, {true, 12}},
        {"halves go to even, up", 3, 8, {}, {true, 38}},
        {"complete", 100, 100, {}, {true, 100}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(progressChange(c.previous, c.progress, c.maximum), c.expected);
    }
}

TEST(EncyclopediaUrl, EncodesTheSearchTextAsOneQueryValue)
{
    // English searches go through the index script with a title parameter, and Indonesian ones go
    // through a localized wiki path. In both, the text becomes a single percent-encoded search
    // value. Spaces are kept as %20 and not trimmed, the characters &, #, %, + and / are escaped
    // so they cannot split the query, and empty text still gives an empty search= value.
    const OnlineEndpoints endpoints;
    struct Case
    {
        bool english;
        QString text;
        const char *expected;
    };
    const Case cases[] = {
        {true, "Borobudur", "https://en.m.wikipedia.org/w/index.php?title=Special%3ASearch&search=Borobudur"},
        {true, "rock & roll", "https://en.m.wikipedia.org/w/index.php?title=Special%3ASearch&search=rock%20%26%20roll"},
        {true, "C# 100%+", "https://en.m.wikipedia.org/w/index.php?title=Special%3ASearch&search=C%23%20100%25%2B"},
        {true, "", "https://en.m.wikipedia.org/w/index.php?title=Special%3ASearch&search="},
        {false, " pantun ", "https://id.m.wikipedia.org/wiki/Istimewa:Pencarian?search=%20pantun%20"},
        {false, "kata/baku", "https://id.m.wikipedia.org/wiki/Istimewa:Pencarian?search=kata%2Fbaku"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(encyclopediaUrl(endpoints, c.english, c.text).toEncoded(), QByteArray(c.expected));
    }
}

TEST_F(OnlineLookupsTest, TheLoadHandlerShowsTheInternetStateAndNavigatesTheStartPages)
{
    // The load handler asks the internet probe exactly once and writes the answer into Label31.
    EXPECT_EQ(m_internet->asked, 1);
    EXPECT_EQ(control<QLabel>("Label31")->text(), QStringLiteral("Internet Status : Online"));
    // Each of the seven dictionary and reference views is only parked on about:blank at load. Its
    // real page comes later from its own button.
    for (qel::WebPane *view : {control<qel::WebPane>("kbbi"), control<qel::WebPane>("baku"),
             control<qel::WebPane>("irregular"), control<qel::WebPane>("advv"), control<qel::WebPane>("sing"),
             control<qel::WebPane>("slangconv"), control<qel::WebPane>("slangadd")}) {
        SCOPED_TRACE(view->objectName().toStdString());
        EXPECT_EQ(fake(view)->navigations, std::vector<QUrl> {QUrl(QStringLiteral("about:blank"))});
    }
    // Three views open local start pages, which are resolved against the folder the database was
    // written to.
    const std::pair<qel::WebPane *, const char *> starts[] = {
        {control<qel::WebPane>("webBrwPhrs"), "/phrase/phprs.mht"},
        {control<qel::WebPane>("miniWeb"), "/res/wikipedia.mht"},
        {control<qel::WebPane>("transOn"), "/res/onlinetrans.mht"},
    };
    for (const auto &[view, file] : starts)
        EXPECT_EQ(fake(view)->navigations,
            std::vector<QUrl> {QUrl::fromLocalFile(m_folder.path() + QString::fromLatin1(file))});
    // WebBrowser2 gets no navigation at all during load.
    EXPECT_TRUE(fake(control<qel::WebPane>("WebBrowser2"))->navigations.empty());
}

TEST_F(OnlineLookupsTest, TheRefreshButtonReadsTheInternetStateAgain)
{
    // The refresh button asks the probe again instead of reusing the load-time answer, so flipping
    // connected between clicks changes the label both ways.
    m_internet->connected = false;
    emit control<qelButton>("qelButton22")->Click();
    EXPECT_EQ(control<QLabel>("Label31")->text(), QStringLiteral("Internet Status : Offline"));
    m_internet->connected = true;
    emit control<qelButton>("qelButton22")->Click();
    EXPECT_EQ(control<QLabel>("Label31")->text(), QStringLiteral("Internet Status : Online"));
}

TEST_F(OnlineLookupsTest, TheLanguageLinksChooseTheEncyclopedia)
{
    FakeWebPane *view = fake(control<qel::WebPane>("miniWeb"));
    // Clearing the log drops the start page, so the expected list below holds only the two
    // searches.
    view->navigations.clear();
    // Label27 picks the Indonesian encyclopedia: it unchecks chkEnglish and writes the language
    // name into Label28.
    QTest::mouseClick(control<QLabel>("Label27"), Qt::LeftButton);
    EXPECT_FALSE(control<QCheckBox>("chkEnglish")->isChecked());
    EXPECT_EQ(control<QLabel>("Label28")->text(), QStringLiteral("Indonesia"));
    control<QLineEdit>("Text10")->setText(QStringLiteral("rumah adat"));
    emit control<qelButton>("vbButton2")->Click();

    QTest::mouseClick(control<QLabel>("Label26"), Qt::LeftButton);
    EXPECT_TRUE(control<QCheckBox>("chkEnglish")->isChecked());
    EXPECT_EQ(control<QLabel>("Label28")->text(), QStringLiteral("English"));
    control<QLineEdit>("Text10")->clear();
    // Return in Text10 searches just as vbButton2 does, and cleared text still navigates with an
    // empty search value.
    QTest::keyClick(control<QLineEdit>("Text10"), Qt::Key_Return);

    const std::vector<QUrl> expected = {
        QUrl::fromEncoded("https://id.m.wikipedia.org/wiki/Istimewa:Pencarian?search=rumah%20adat"),
        QUrl::fromEncoded("https://en.m.wikipedia.org/w/index.php?title=Special%3ASearch&search="),
    };
    EXPECT_EQ(view->navigations, expected);

    // qelButton38 brings the view back to the local start page.
    emit control<qelButton>("qelButton38")->Click();
    EXPECT_EQ(view->navigations.back(), QUrl::fromLocalFile(m_folder.path() + QStringLiteral("/res/wikipedia.mht")));
}

TEST_F(OnlineLookupsTest, TheTranslatorMenuNavigatesToEachSite)
{
    QMenu *trns = control<mnuPop>("mnuPop")->trns;
    const QList<QAction *> actions = trns->actions();
    ASSERT_EQ(actions.size(), 8);
    // The menu holds eight entries with a separator at index 4, which splits four sites above it
    // from three below it.
    EXPECT_TRUE(actions.at(4)->isSeparator());
    const char *names[] = {"google", "wapBr", "imtr", "mem", "Indotr", "inabahasa", "ind"};
    const OnlineEndpoints endpoints;
    FakeWebPane *view = fake(control<qel::WebPane>("transOn"));
    for (int i = 0; i < 7; ++i) {
        // The index skips the separator: sites 0 to 3 are actions 0 to 3, and sites 4 to 6 are
        // actions 5 to 7.
        QAction *item = actions.at(i < 4 ? i : i + 1);
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(item->objectName(), QString::fromLatin1(names[i]));
        // Only the entries below the separator carry a trailing '*' in their text.
        EXPECT_EQ(item->text().endsWith(u'*'), i >= 4);
        item->trigger();
        const auto &site = endpoints.translators[i];
        EXPECT_EQ(view->navigations.back(), QUrl(QStringLiteral("https://") + site.host + site.path));
    }
    // After the loop the last navigation is the seventh translator, and action 6, the sixth site,
    // is labelled "InaBahasa *".
    EXPECT_EQ(view->navigations.back().toString(), QStringLiteral("https://www.kamus.net/xhtml/indexmobile.html"));
    EXPECT_EQ(actions.at(6)->text(), QStringLiteral("InaBahasa *"));
}

TEST_F(OnlineLookupsTest, TheZoomItemsSetTheDictionaryPagesBodyZoom)
{
    FakeWebPane *view = fake(control<qel::WebPane>("kbbi"));
    const QList<QAction *> items = control<frmTray>("frmTray")->zoomItems;
    ASSERT_EQ(items.size(), 20);
    QStringList expected;
    for (int i = 0; i < 20; ++i) {
        // Item i is named mnu followed by (i + 1) * 10, so the twenty items run from mnu10 to
        // mnu200. Each one sends "zoom N%" to the kbbi view, in trigger order.
        EXPECT_EQ(items[i]->objectName(), QStringLiteral("mnu%1").arg((i + 1) * 10));
        items[i]->trigger();
        expected.append(QStringLiteral("zoom %1%").arg((i + 1) * 10));
    }
    EXPECT_EQ(view->commands, expected);
}

TEST_F(OnlineLookupsTest, ConnectSwitchesTheOptionsOnAndOpensTheDictionarySite)
{
    FakeWebPane *view = fake(control<qel::WebPane>("kbbi"));
    // qelButton15 turns on both connect options of the kbbi view before it opens the site, and
    // vbButton6 then sends a single stop command.
    emit control<qelButton>("qelButton15")->Click();
    EXPECT_TRUE(view->options.at(OnlineLookups::ConnectOptionA));
    EXPECT_TRUE(view->options.at(OnlineLookups::ConnectOptionB));
    EXPECT_EQ(view->navigations.back(), QUrl(QStringLiteral("https://kbbi.kemdikbud.go.id/")));
    emit control<qelButton>("vbButton6")->Click();
    EXPECT_EQ(view->commands, QStringList {"stop"});
}

TEST_F(OnlineLookupsTest, TheNavigationButtonsDriveTheirOwnView)
{
    const std::tuple<qelButton *, qel::WebPane *, const char *> buttons[] = {
        {control<qelButton>("qelButton25"), control<qel::WebPane>("miniWeb"), "back"},
        {control<qelButton>("qelButton27"), control<qel::WebPane>("miniWeb"), "forward"},
        {control<qelButton>("qelButton26"), control<qel::WebPane>("miniWeb"), "refresh"},
        {control<qelButton>("vbButton1"), control<qel::WebPane>("miniWeb"), "stop"},
        {control<qelButton>("qelButton24"), control<qel::WebPane>("transOn"), "back"},
        {control<qelButton>("qelButton28"), control<qel::WebPane>("transOn"), "forward"},
        {control<qelButton>("qelButton29"), control<qel::WebPane>("transOn"), "refresh"},
        {control<qelButton>("qelButton39"), control<qel::WebPane>("transOn"), "stop"},
    };
    for (const auto &[button, view, command] : buttons) {
        SCOPED_TRACE(button->objectName().toStdString());
        // Both logs are cleared on each pass, so the checks see only this click and can prove that
        // the other view got no command.
        fake(control<qel::WebPane>("miniWeb"))->commands.clear();
        fake(control<qel::WebPane>("transOn"))->commands.clear();
        emit button->Click();
        EXPECT_EQ(fake(view)->commands, QStringList {QString::fromLatin1(command)});
        qel::WebPane *other = view == control<qel::WebPane>("miniWeb") ? control<qel::WebPane>("transOn")
                                                                       : control<qel::WebPane>("miniWeb");
        EXPECT_TRUE(fake(other)->commands.isEmpty());
    }
}

TEST_F(OnlineLookupsTest, ProgressEventsDriveTheViewsBars)
{
    const std::pair<qel::WebPane *, QProgressBar *> bars[] = {
        {control<qel::WebPane>("kbbi"), control<QProgressBar>("ProgressBar1")},
        {control<qel::WebPane>("miniWeb"), control<QProgressBar>("ProgressBar3")},
        {control<qel::WebPane>("transOn"), control<QProgressBar>("ProgressBar4")},
    };
    for (const auto &[view, bar] : bars) {
        SCOPED_TRACE(bar->objectName().toStdString());
        // 50 of 200 shows the bar at 25.
        emit view->ProgressChange(50, 200);
        EXPECT_FALSE(bar->isHidden());
        EXPECT_EQ(bar->value(), 25);
        // -1 leaves the bar as it was, still shown.
        emit view->ProgressChange(-1, 100);
        EXPECT_FALSE(bar->isHidden());
        // 0 hides the bar and resets it to 0.
        emit view->ProgressChange(0, 100);
        EXPECT_TRUE(bar->isHidden());
        EXPECT_EQ(bar->value(), 0);
    }
}
