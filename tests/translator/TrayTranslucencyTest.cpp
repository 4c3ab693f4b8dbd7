/*
 * Checks the main window's layered-window helpers and its tray icon. MakeWindowTransparent is
 * tested on its own. The fixture extends MainWindowTest with a tray factory that records every
 * FakeTrayBackend it makes and a link opener that records URLs. It also writes the standard word
 * database before any window loads.
 */
#include "platform/core/Twips.h"
#include "platform/tray/FakeTrayBackend.h"
#include "tests/translator/TranslatorFixture.h"
#include "translator/tray/ctlSysTrayBalloon.h"
#include "translator/tray/frmTray.h"
#include "translator/tray/modtransparant.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QUrl>
#include <gtest/gtest.h>

using namespace translator;
using namespace translator::test;

namespace {

// Records each URL instead of opening it, and reports success.
struct CaughtUrls final : qel::LinkOpener
{
    QList<QUrl> urls;
    bool openUrl(const QUrl &url) override
    {
        urls << url;
        return true;
    }
};

class TrayAndTranslucency : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The factory keeps a raw pointer to each tray and hands ownership to the caller, so
        // m_trays points at trays the window owns.
        m_services->trayIcons = [this] {
            auto tray = std::make_unique<qel::FakeTrayBackend>();
            m_trays.push_back(tray.get());
            return tray;
        };
        m_services->trayCounterName = QStringLiteral("QelMainTrayTest-%1").arg(QCoreApplication::applicationPid());
        auto urls = std::make_unique<CaughtUrls>();
        m_urls = urls.get();
        m_services->urlOpener = std::move(urls);
        // The database goes into the program folder before any test calls loadWindow.
        writeStandardDatabase(m_folder.path());
    }

    // the first tray made is the main window's own icon
    qel::FakeTrayBackend *mainIcon() const { return m_trays.at(0); }

    std::vector<qel::FakeTrayBackend *> m_trays;
    CaughtUrls *m_urls = nullptr;
};

} // namespace

TEST(MakeWindowTransparent, OpacityFollowsThePercentageHalvesToEven)
{
    struct Case
    {
        int perc;
        int result;
        int alpha; // -1: nothing changed
    };
    // Results are 0 on success, 1 for a percentage outside 0 to 100, and 2 for a null window; an
    // out-of-range percentage leaves the window unlayered at alpha 255. Alpha is 255 times the
    // remaining opacity: 25 gives 191.25, kept as 191, and 50 gives 127.5, which halves to the
    // even 128.
    const Case cases[] = {{25, 0, 191}, {0, 0, 255}, {50, 0, 128}, {100, 0, 0}, {101, 1, -1}, {-1, 1, -1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.perc);
        QWidget window;
        EXPECT_EQ(MakeWindowTransparent(&window, std::int16_t(c.perc)), c.result);
        EXPECT_EQ(isLayered(&window), c.alpha >= 0);
        EXPECT_EQ(layeredAlpha(&window), c.alpha >= 0 ? c.alpha : 255);
    }
    EXPECT_EQ(MakeWindowTransparent(nullptr, 25), 2);
}

TEST_F(TrayAndTranslucency, TheMainWindowsTranslucencyMembers)
{
    ASSERT_EQ(loadWindow(), frmQuorvendal::LoadResult::Continue);
    frmQuorvendal &window = *m_window;
    QWidget other;
    EXPECT_FALSE(window.isTransparent(&other));
    // Like 101, the value 300 is out of range and leaves the window as it was.
    EXPECT_EQ(window.MakeTransparent(&other, 300), 1);
    EXPECT_FALSE(window.isTransparent(&other));
    EXPECT_EQ(window.MakeTransparent(&other, 128), 0);
    EXPECT_TRUE(window.isTransparent(&other));
    EXPECT_EQ(layeredAlpha(&other), 128);
    // MakeOpaque removes the layering, not only the transparency.
    EXPECT_EQ(window.MakeOpaque(&other), 0);
    EXPECT_FALSE(window.isTransparent(&other));
    EXPECT_EQ(window.MakeTransparent(nullptr, 10), 2);
    EXPECT_EQ(window.MakeOpaque(nullptr), 2);
    EXPECT_FALSE(window.isTransparent(nullptr));
}

TEST_F(TrayAndTranslucency, ToggledTwiceTheWindowStaysLayeredAtFullOpacityAndTakesItsToggleSize)
{
    ASSERT_EQ(loadWindow(), frmQuorvendal::LoadResult::Continue);
    frmQuorvendal &window = *m_window;
    // The first trigger layers the window at alpha 191, the same as 25 percent.
    control<QAction>("tran")->trigger();
    EXPECT_TRUE(control<QAction>("tran")->isChecked());
    EXPECT_EQ(layeredAlpha(&window), 191);
    window.resize(300, 200);
    // The second trigger keeps the layering at full opacity and sets the window to its toggle
    // size, whatever it had been resized to.
    control<QAction>("tran")->trigger();
    EXPECT_FALSE(control<QAction>("tran")->isChecked());
    EXPECT_TRUE(window.isTransparent(&window));
    EXPECT_DOUBLE_EQ(window.windowOpacity(), 1.0);
    EXPECT_EQ(window.size(), QSize(qel::twipsToPixels(15150), qel::twipsToPixels(9285)));
}

TEST_F(TrayAndTranslucency, LoadingAddsTheTrayIconOnceWithItsTip)
{
    ASSERT_EQ(loadWindow(), frmQuorvendal::LoadResult::Continue);
    EXPECT_EQ(mainIcon()->calls, QStringList {"show"});
    EXPECT_EQ(mainIcon()->toolTip, QStringLiteral("qelDictionary - Translator Engine"));
    EXPECT_FALSE(mainIcon()->icon.isNull());
    const MainTrayRecord &record = m_window->trayRecord();
    EXPECT_EQ(record.id, 1);
    EXPECT_EQ(record.flags, 7);
    EXPECT_EQ(record.callbackMessage, 512);
    // The tip text qelDictionary - Translator Engine has 33 characters at indexes 0 to 32. The NUL
    // therefore lands at index 33 of the 64-character field, which ends in a space.
    EXPECT_EQ(record.tip.size(), 64);
    EXPECT_EQ(record.tip.at(33), '\0');
    EXPECT_EQ(record.tip.at(63), ' ');
    // seticon hides the window; the start-up shows it once loading ends
    m_window->show();
    EXPECT_TRUE(m_window->isVisible());
    // delicon hides the main icon on the tray.
    m_window->delicon();
    EXPECT_FALSE(mainIcon()->visible);
}

TEST_F(TrayAndTranslucency, TheTrayBalloonControlIsNumberedAndItsMouseUpPopsTheTrayMenu)
{
    ASSERT_EQ(loadWindow(), frmQuorvendal::LoadResult::Continue);
    // The control is named after its ID, which is 1 in this test's fresh counter.
    ctlSysTrayBalloon *balloon = m_window->findChild<ctlSysTrayBalloon *>(QStringLiteral("ctlSysTrayBalloon1"));
    ASSERT_NE(balloon, nullptr);
    EXPECT_EQ(balloon->ID(), 1);
    EXPECT_FALSE(balloon->isVisible());
    EXPECT_FALSE(balloon->isShown());
    QMenu *menu = control<frmTray>("frmTray")->mfile;
    EXPECT_FALSE(menu->isVisible());
    // the control never shows an icon here; drive the event as the icon would raise it
    emit balloon->MouseUp(2);
    EXPECT_TRUE(menu->isVisible());
    menu->close();
    // activating the main window's own icon opens the same menu
    mainIcon()->activate(qel::TrayBackend::Activation::Trigger);
    EXPECT_TRUE(menu->isVisible());
    menu->close();
}

TEST_F(TrayAndTranslucency, VisitOpensTheMakersPage)
{
    ASSERT_EQ(loadWindow(), frmQuorvendal::LoadResult::Continue);
    // The link goes through the caught opener, so no browser starts.
    control<QAction>("visit")->trigger();
    EXPECT_EQ(m_urls->urls, QList<QUrl> {QUrl(QString::fromLatin1(MakerPage))});
}
