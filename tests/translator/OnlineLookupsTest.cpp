#include "translator/pages/OnlineLookups.h"

#include "controls/qelButton.h"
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
using namespace translator::testing;

namespace {

FakeWebPane *fake(qel::WebPane *view)
{
    return static_cast<FakeWebPane *>(view);
}

class OnlineLookupsTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        writeStandardDatabase(m_folder.path());
        ASSERT_EQ(loadWindow(), frmQuorvendal::LoadResult::Continue);
    }
};

} // namespace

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
    EXPECT_EQ(m_internet->asked, 1);
    EXPECT_EQ(m_window->Label31->text(), QStringLiteral("Internet Status : Online"));
    for (qel::WebPane *view : {m_window->kbbi, m_window->baku, m_window->irregular, m_window->advv, m_window->sing,
             m_window->slangconv, m_window->slangadd}) {
        SCOPED_TRACE(view->objectName().toStdString());
        EXPECT_EQ(fake(view)->navigations, std::vector<QUrl> {QUrl(QStringLiteral("about:blank"))});
    }
    const std::pair<qel::WebPane *, const char *> starts[] = {
        {m_window->webBrwPhrs, "/phrase/phprs.mht"},
        {m_window->miniWeb, "/res/wikipedia.mht"},
        {m_window->transOn, "/res/onlinetrans.mht"},
    };
    for (const auto &[view, file] : starts)
        EXPECT_EQ(fake(view)->navigations,
            std::vector<QUrl> {QUrl::fromLocalFile(m_folder.path() + QString::fromLatin1(file))});
    EXPECT_TRUE(fake(m_window->WebBrowser2)->navigations.empty());
}

TEST_F(OnlineLookupsTest, TheRefreshButtonReadsTheInternetStateAgain)
{
    m_internet->connected = false;
    emit m_window->qelButton22->Click();
    EXPECT_EQ(m_window->Label31->text(), QStringLiteral("Internet Status : Offline"));
    m_internet->connected = true;
    emit m_window->qelButton22->Click();
    EXPECT_EQ(m_window->Label31->text(), QStringLiteral("Internet Status : Online"));
}

TEST_F(OnlineLookupsTest, TheLanguageLinksChooseTheEncyclopedia)
{
    FakeWebPane *view = fake(m_window->miniWeb);
    view->navigations.clear();
    QTest::mouseClick(m_window->Label27, Qt::LeftButton);
    EXPECT_FALSE(m_window->chkEnglish->isChecked());
    EXPECT_EQ(m_window->Label28->text(), QStringLiteral("Indonesia"));
    m_window->Text10->setText(QStringLiteral("rumah adat"));
    emit m_window->vbButton2->Click();

    QTest::mouseClick(m_window->Label26, Qt::LeftButton);
    EXPECT_TRUE(m_window->chkEnglish->isChecked());
    EXPECT_EQ(m_window->Label28->text(), QStringLiteral("English"));
    m_window->Text10->clear();
    QTest::keyClick(m_window->Text10, Qt::Key_Return);

    const std::vector<QUrl> expected = {
        QUrl::fromEncoded("https://id.m.wikipedia.org/wiki/Istimewa:Pencarian?search=rumah%20adat"),
        QUrl::fromEncoded("https://en.m.wikipedia.org/w/index.php?title=Special%3ASearch&search="),
    };
    EXPECT_EQ(view->navigations, expected);

    emit m_window->qelButton38->Click();
    EXPECT_EQ(view->navigations.back(), QUrl::fromLocalFile(m_folder.path() + QStringLiteral("/res/wikipedia.mht")));
}

TEST_F(OnlineLookupsTest, TheTranslatorMenuNavigatesToEachSite)
{
    QMenu *trns = m_window->popMenus()->trns;
    const QList<QAction *> actions = trns->actions();
    ASSERT_EQ(actions.size(), 8);
    EXPECT_TRUE(actions.at(4)->isSeparator());
    const char *names[] = {"google", "wapBr", "imtr", "mem", "Indotr", "inabahasa", "ind"};
    const OnlineEndpoints endpoints;
    FakeWebPane *view = fake(m_window->transOn);
    for (int i = 0; i < 7; ++i) {
        QAction *item = actions.at(i < 4 ? i : i + 1);
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(item->objectName(), QString::fromLatin1(names[i]));
        EXPECT_EQ(item->text().endsWith(u'*'), i >= 4);
        item->trigger();
        const auto &site = endpoints.translators[i];
        EXPECT_EQ(view->navigations.back(), QUrl(QStringLiteral("https://") + site.host + site.path));
    }
    EXPECT_EQ(view->navigations.back().toString(), QStringLiteral("https://www.kamus.net/xhtml/indexmobile.html"));
    EXPECT_EQ(actions.at(6)->text(), QStringLiteral("InaBahasa *"));
}

TEST_F(OnlineLookupsTest, TheZoomItemsSetTheDictionaryPagesBodyZoom)
{
    FakeWebPane *view = fake(m_window->kbbi);
    const QList<QAction *> items = m_window->trayMenus()->zoomItems;
    ASSERT_EQ(items.size(), 20);
    QStringList expected;
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(items[i]->objectName(), QStringLiteral("mnu%1").arg((i + 1) * 10));
        items[i]->trigger();
        expected.append(QStringLiteral("zoom %1%").arg((i + 1) * 10));
    }
    EXPECT_EQ(view->commands, expected);
}

TEST_F(OnlineLookupsTest, ConnectSwitchesTheOptionsOnAndOpensTheDictionarySite)
{
    FakeWebPane *view = fake(m_window->kbbi);
    emit m_window->qelButton15->Click();
    EXPECT_TRUE(view->options.at(OnlineLookups::ConnectOptionA));
    EXPECT_TRUE(view->options.at(OnlineLookups::ConnectOptionB));
    EXPECT_EQ(view->navigations.back(), QUrl(QStringLiteral("https://kbbi.kemdikbud.go.id/")));
    emit m_window->vbButton6->Click();
    EXPECT_EQ(view->commands, QStringList {"stop"});
}

TEST_F(OnlineLookupsTest, TheNavigationButtonsDriveTheirOwnView)
{
    const std::tuple<qelButton *, qel::WebPane *, const char *> buttons[] = {
        {m_window->qelButton25, m_window->miniWeb, "back"},
        {m_window->qelButton27, m_window->miniWeb, "forward"},
        {m_window->qelButton26, m_window->miniWeb, "refresh"},
        {m_window->vbButton1, m_window->miniWeb, "stop"},
        {m_window->qelButton24, m_window->transOn, "back"},
        {m_window->qelButton28, m_window->transOn, "forward"},
        {m_window->qelButton29, m_window->transOn, "refresh"},
        {m_window->qelButton39, m_window->transOn, "stop"},
    };
    for (const auto &[button, view, command] : buttons) {
        SCOPED_TRACE(button->objectName().toStdString());
        fake(m_window->miniWeb)->commands.clear();
        fake(m_window->transOn)->commands.clear();
        emit button->Click();
        EXPECT_EQ(fake(view)->commands, QStringList {QString::fromLatin1(command)});
        qel::WebPane *other = view == m_window->miniWeb ? m_window->transOn : m_window->miniWeb;
        EXPECT_TRUE(fake(other)->commands.isEmpty());
    }
}

TEST_F(OnlineLookupsTest, ProgressEventsDriveTheViewsBars)
{
    const std::pair<qel::WebPane *, QProgressBar *> bars[] = {
        {m_window->kbbi, m_window->ProgressBar1},
        {m_window->miniWeb, m_window->ProgressBar3},
        {m_window->transOn, m_window->ProgressBar4},
    };
    for (const auto &[view, bar] : bars) {
        SCOPED_TRACE(bar->objectName().toStdString());
        emit view->ProgressChange(50, 200);
        EXPECT_FALSE(bar->isHidden());
        EXPECT_EQ(bar->value(), 25);
        emit view->ProgressChange(-1, 100);
        EXPECT_FALSE(bar->isHidden());
        emit view->ProgressChange(0, 100);
        EXPECT_TRUE(bar->isHidden());
        EXPECT_EQ(bar->value(), 0);
    }
}
