// The translator and Diveviveve as their start routines build them over the suite's real word lists, looked at on
// screen.
#include "dictionary/Services.h"
#include "dictionary/Start.h"
#include "dictionary/frmMain.h"
#include "platform/core/AppPaths.h"
#include "platform/ui/FormLayout.h"
#include "platform/web/WebView.h"
#include "tests/support/FakeMessageBox.h"
#include "tests/visible/Screen.h"
#include "translator/main/frmQuorvendal.h"
#include "translator/services/Services.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace qel::test;

namespace {

// The least count of standing-out pixels a painted row or text line must show; it serves both as
// the wait target and as the expected value.
constexpr int RowInk = 15;

// Rows are compared against the viewport palette's Base colour, the colour item views fill their
// viewport with.
QColor listPaper(const QAbstractItemView *list)
{
    return list->viewport()->palette().color(QPalette::Base);
}

// The first rows of a list, each painted with its text.
void expectRowsPainted(QAbstractItemView *list, int rows)
{
    // ASSERT_* in this helper returns from the helper only, but still marks the test failed.
    ASSERT_GE(list->model()->rowCount(), rows);
    for (int row = 0; row < rows; ++row) {
        SCOPED_TRACE(row);
        // Column 1's cell of each row is the region that is measured, in viewport coordinates.
        const QRect rect = list->visualRect(list->model()->index(row, 1));
        // An empty rectangle would make every count 0, so the helper stops here instead of waiting
        // in vain.
        ASSERT_FALSE(rect.isEmpty());
        // The rectangle is in viewport coordinates, hence the viewport as the widget; the returned
        // count is checked again so a timeout shows up as a failure with the count found.
        EXPECT_GE(waitForInk(list->viewport(), rect, listPaper(list), RowInk), RowInk);
    }
}

// Answers false for every name, so this guard never reports another running instance.
struct InstanceAllowed final : translator::InstanceGuard
{
    bool IsAlreadyRunning(const QString &) override { return false; }
};

class TranslatorOnScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Restored in TearDown, so a change of working directory during a test does not reach
        // later tests.
        m_previousCurrent = QDir::currentPath();
        // Points the program folder at the suite directory given by QEL_SUITE_DIR; TearDown clears
        // it again.
        qel::AppPaths::setProgramFolderForTesting(QStringLiteral(QEL_SUITE_DIR));
        m_services = translator::makeDesktopServices();
        m_services->messageBox = std::make_unique<qel::test::FakeMessageBox>(QStringLiteral("qelDictionary"));
        // another translator may run beside the tests; the page engines are not what is looked at here
        m_services->instance = std::make_unique<InstanceAllowed>();
        m_services->webView = [](QWidget *parent) {
            auto *view = new qel::WebView(parent);
            // Each web view the window asks for is created with its engine disallowed.
            view->setEngineAllowed(false);
            return view;
        };
        m_services->trayIcons = nullptr;
        // The process id makes the name differ between test processes that run at the same time.
        m_services->trayCounterName = QStringLiteral("qel-visible-tray-%1").arg(QCoreApplication::applicationPid());
        // A no-op, so a quit request from the window has no effect on the test run.
        m_services->quit = [] { };
    }
    void TearDown() override
    {
        // The window goes first, while the program folder and working directory it was built with
        // are still in place.
        m_window.reset();
        qel::AppPaths::setProgramFolderForTesting({});
        QDir::setCurrent(m_previousCurrent);
    }

    QString m_previousCurrent;
    std::unique_ptr<translator::Services> m_services;
    std::unique_ptr<translator::frmQuorvendal> m_window;
};

TEST_F(TranslatorOnScreen, ALookupPaintsItsRowsAndTheChosenMeaning)
{
    m_window = std::make_unique<translator::frmQuorvendal>(*m_services);
    // Anything other than Continue means the window did not load, so showing it would be
    // pointless.
    ASSERT_EQ(m_window->load(), translator::frmQuorvendal::LoadResult::Continue);
    qel::centreOnScreen(m_window.get());
    ASSERT_TRUE(showOnScreen(m_window.get()));

    auto *search = m_window->findChild<QLineEdit *>(QStringLiteral("txtSearch"));
    ASSERT_NE(search, nullptr);
    // Typing a word and pressing Return runs the lookup whose rows are then checked on screen.
    QTest::keyClicks(search, QStringLiteral("book"));
    QTest::keyClick(search, Qt::Key_Return);
    auto *list = m_window->findChild<QTreeView *>(QStringLiteral("lstView"));
    ASSERT_NE(list, nullptr);
    expectRowsPainted(list, 3);

    const QRect first = list->visualRect(list->model()->index(0, 1));
    // Clicking the centre of the first row's column-1 cell chooses that row, which fills
    // txtMeaning.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first.center());
    auto *meaning = m_window->findChild<QPlainTextEdit *>(QStringLiteral("txtMeaning"));
    ASSERT_NE(meaning, nullptr);
    // A meaning must exist as text before its painting is checked.
    ASSERT_FALSE(meaning->toPlainText().isEmpty());
    // the first line of the meaning, from where the caret stands before its first letter
    const QRect caret = meaning->cursorRect(QTextCursor(meaning->document()));
    // A strip 120 pixels wide starting at the caret, as tall as the caret, covers the start of the
    // first line.
    const QRect text(caret.left(), caret.top(), 120, caret.height());
    // cursorRect is in viewport coordinates, so the viewport is both the widget measured and the
    // source of the Base colour.
    EXPECT_GE(waitForInk(meaning->viewport(), text, meaning->viewport()->palette().color(QPalette::Base), RowInk),
        RowInk);
}

TEST(DiveviveveOnScreen, TheWordListIsPaintedAtStart)
{
    qel::test::FakeMessageBox messageBox(QStringLiteral("Diveviveve"));
    diveviveve::Services services {messageBox};
    // The main window opens the Spanish word list from the suite directory.
    diveviveve::frmMain window(services, QStringLiteral(QEL_SUITE_DIR "/simpleQEL/Spanish/span.qel"));
    // startMainWindow answers 0 when the window started; any other value ends the test here.
    ASSERT_EQ(diveviveve::startMainWindow(window, diveviveve::StartShow::Normal), 0);
    ASSERT_TRUE(showOnScreen(&window));
    auto *list = window.findChild<QTreeWidget *>(QStringLiteral("lstView"));
    ASSERT_NE(list, nullptr);
    // Five rows must show their text, against the translator's three.
    expectRowsPainted(list, 5);
}

} // namespace
