// Every window of the translator, built as the program builds it, shows all of its texts and controls.
#include "controls/qelButton/qelButton.h"
#include "platform/core/AppPaths.h"
#include "platform/ui/ClickLabel.h"
#include "platform/web/WebView.h"
#include "tests/layout/LayoutCheckRun.h"
#include "tests/support/FakeMessageBox.h"
#include "translator/launch/frmConfirm2.h"
#include "translator/learning/HangmanResults.h"
#include "translator/learning/HangmanfrmGame.h"
#include "translator/learning/frmAbout.h"
#include "translator/learning/frmQuotes.h"
#include "translator/learning/frmtense.h"
#include "translator/learning/wav2text.h"
#include "translator/main/frmQuorvendal.h"
#include "translator/services/Services.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace qel::test;

namespace {

// Tells the main window that no copy of the program is running already.
struct NoOtherInstance final : translator::InstanceGuard
{
    bool IsAlreadyRunning(const QString &) override { return false; }
};

class TranslatorLayout : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Saved here and restored in TearDown, so a change of current folder made while the window
        // runs does not reach later tests.
        m_previousCurrent = QDir::currentPath();
        // Program data is read from the test suite's folder.
        qel::AppPaths::setProgramFolderForTesting(QStringLiteral(QEL_SUITE_DIR));
        m_services = translator::makeDesktopServices();
        // Boxes the window shows go to a fake instead of the screen.
        m_services->messageBox = std::make_unique<FakeMessageBox>(QStringLiteral("qelDictionary"));
        m_services->instance = std::make_unique<NoOtherInstance>();
        // the pages' content is not what is checked; their views are
        m_services->webView = [](QWidget *parent) {
            auto *view = new qel::WebView(parent);
            // With the engine off, the views are laid out but load nothing.
            view->setEngineAllowed(false);
            return view;
        };
        m_services->trayIcons = nullptr;
        // The process id keeps the counter name apart from that of any other test process running
        // at the same time.
        m_services->trayCounterName = QStringLiteral("qel-layout-tray-%1").arg(QCoreApplication::applicationPid());
        // A quit request does nothing, so the test process keeps running.
        m_services->quit = [] {};
        m_window = std::make_unique<translator::frmQuorvendal>(*m_services);
        // A fatal failure in SetUp means the test body is not run.
        ASSERT_EQ(m_window->load(), translator::frmQuorvendal::LoadResult::Continue);
    }
    void TearDown() override
    {
        // The window is destroyed before the program folder and the current folder are reset.
        m_window.reset();
        qel::AppPaths::setProgramFolderForTesting({});
        QDir::setCurrent(m_previousCurrent);
    }

    // Throws instead of asserting because this returns a value; gtest reports an exception thrown
    // in a test as that test's failure.
    template <typename T> T *control(const char *name) const
    {
        T *found = m_window->findChild<T *>(QString::fromLatin1(name));
        if (!found)
            throw std::runtime_error(std::string("the main window has no ") + name);
        return found;
    }

    QString m_previousCurrent;
    std::unique_ptr<translator::Services> m_services;
    std::unique_ptr<translator::frmQuorvendal> m_window;
};

TEST_F(TranslatorLayout, TheMainWindowShowsEveryPageAndEveryInfoTextWhole)
{
    LayoutRun run;
    const QString name = QStringLiteral("frmQuorvendal");
    // the quotes browser's hidden opener, the unused list and its button are placed out of sight on purpose
    const LayoutExemptions exemptions {
        {QStringLiteral("qelButton7"), QStringLiteral("list2"), QStringLiteral("qelButton23")}, {}};
    // First check, before any reference page has loaded its data.
    run.checkWindow(m_window.get(), name, exemptions);
    // the reference pages' views show once their databases are loaded
    for (const char *load :
        {"qelButton4", "BrelVistaButton1", "BrelVistaButton2", "qelButton13", "qelButton14", "qelButton18"})
        emit control<qelButton>(load)->Click();
    // Checked again once the views show; findings that were already seen are kept once.
    run.checkWindow(m_window.get(), name, exemptions);
    // Each step runs inside checkAfter, which then processes events and checks, so the lambdas'
    // references to the loop variables stay valid.
    run.checkAfter(
        m_window.get(), name, [this] { emit control<qel::ClickLabel>("Label7")->clicked(); }, exemptions);
    for (const char *info : {"vbButton5", "vbButton8", "vbButton9", "vbButton11"})
        run.checkAfter(
            m_window.get(), name, [&] { emit control<qelButton>(info)->Click(); }, exemptions);
    // the find buttons of the phrases panel and the Indonesian definitions write their notes into the info panel
    for (const auto &[box, find] : {std::pair {"Text8", "vbButton3"}, std::pair {"Text9", "qelButton1"}}) {
        // Emptied first, so the find button runs with no text in the box.
        control<QLineEdit>(box)->clear();
        run.checkAfter(
            m_window.get(), name, [&] { emit control<qelButton>(find)->Click(); }, exemptions);
    }
    expectNoFindings(run);
}

TEST_F(TranslatorLayout, EachLanguageBoxOfTheOfflineTranslatorShowsItsFlag)
{
    // Skipped rather than failed when the flag pictures are not installed.
    if (!QFileInfo::exists(QStringLiteral(QEL_SUITE_DIR "/res/flags/jp.png")))
        GTEST_SKIP() << "the flag pictures (famfamfam-flag-png) are not installed";
    for (int box = 1; box <= 7; ++box) {
        SCOPED_TRACE(box);
        // Boxes 1 to 7 are found as imgFlag1 to imgFlag7, and each needs a picture and a width
        // above zero.
        const auto *flag = control<QLabel>(QStringLiteral("imgFlag%1").arg(box).toLatin1().constData());
        EXPECT_FALSE(flag->pixmap().isNull());
        EXPECT_GT(flag->width(), 0);
    }
}

TEST_F(TranslatorLayout, TheLearningToolsShowEveryPageWhole)
{
    // Each learning tool is built on its own over the same services and checked on every tab page.
    LayoutRun run;
    translator::frmtense learning(*m_services);
    run.checkWindow(&learning, QStringLiteral("frmtense"));
    // The quotes window has no parent and reads its quotes from the suite's data file.
    translator::frmQuotes quotes(nullptr, QStringLiteral(QEL_SUITE_DIR "/quotes.dat"));
    run.checkWindow(&quotes, QStringLiteral("frmQuotes"));
    translator::wav2text speechToText(*m_services);
    run.checkWindow(&speechToText, QStringLiteral("wav2text"));
    translator::HangmanfrmGame game(*m_services, nullptr, QStringLiteral(QEL_SUITE_DIR "/hang.qelapp"));
    run.checkWindow(&game, QStringLiteral("HangmanfrmGame"));
    const QStringList letters {QStringLiteral("W"), QStringLiteral("O"), QStringLiteral("R"), QStringLiteral("D")};
    // Both result windows are given the same four letters.
    translator::HangmanfrmLostGame lost(letters);
    run.checkWindow(&lost, QStringLiteral("HangmanfrmLostGame"));
    translator::HangmanfrmWonGame won(letters);
    run.checkWindow(&won, QStringLiteral("HangmanfrmWonGame"));
    translator::frmAbout about(*m_services);
    run.checkWindow(&about, QStringLiteral("frmAbout"));
    translator::frmConfirm2 confirm(*m_services);
    run.checkWindow(&confirm, QStringLiteral("frmConfirm2"));
    // One failure lists all findings of all these windows.
    expectNoFindings(run);
}

} // namespace
