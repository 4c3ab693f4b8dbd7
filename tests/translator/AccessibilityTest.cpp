// What a screen reader finds on the translator's windows: every button and clickable label named and pressable,
// and pressing it through its accessible action does what a click does.
#include "controls/qelButton/qelButton.h"
#include "tests/support/AccessibleTree.h"
#include "tests/translator/TranslatorFixture.h"
#include "translator/launch/frmConfirm2.h"
#include "translator/learning/HangmanResults.h"
#include "translator/learning/HangmanfrmGame.h"
#include "translator/learning/frmAbout.h"
#include "translator/learning/frmQuotes.h"
#include "translator/learning/frmtense.h"
#include "translator/learning/wav2text.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace translator;
using translator::test::MainWindowTest;

namespace {

// Returns the first visible top-level widget of type W, or null. The tests use it to confirm that
// an opener really showed its window.
template <typename W> W *openWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<W *>(widget); window && window->isVisible())
            return window;
    }
    return nullptr;
}

class AccessibilityTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        translator::test::writeStandardDatabase(m_folder.path());
        // A fatal assertion in SetUp skips the test body, so no test runs against a window that
        // failed to load.
        ASSERT_EQ(loadWindow(), frmQuorvendal::LoadResult::Continue);
    }

    // Presses the button of that name (inside the container of that name) through its accessible action.
    void press(const QString &name, const QString &container = {})
    {
        // Looks the button up by accessible name, optionally inside the named container. A missing
        // button or a failed action ends the test and reports the name.
        QAccessibleInterface *button = qel::test::findAccessibleButton(m_window.get(), name, container);
        ASSERT_NE(button, nullptr) << qPrintable(name);
        ASSERT_TRUE(qel::test::pressAccessible(button)) << qPrintable(name);
    }
};

} // namespace

TEST_F(AccessibilityTest, EveryWindowButtonAndFieldOfEveryWindowIsNamedAndEveryButtonPressable)
{
    // the windows the main window opens, each opened through a button's accessible action
    const std::pair<const char *, const char *> openers[] = {
        {"Launch Quote it !", nullptr},
        {"Launch VoiceToText Converter", nullptr},
        {"Launch Hangman Game", nullptr},
        {"- Whats new ?", nullptr},
        {"Simple Mode", nullptr},
    };
    // A null container searches the whole main window.
    for (const auto &[name, container] : openers)
        press(QString::fromLatin1(name), container ? QString::fromLatin1(container) : QString());
    // The sixth window checked below is reached through this menu action, since the openers list
    // has no button for it.
    control<QAction>("adsa")->trigger();
    ASSERT_NE(openWindow<frmQuotes>(), nullptr);
    ASSERT_NE(openWindow<wav2text>(), nullptr);
    ASSERT_NE(openWindow<HangmanfrmGame>(), nullptr);
    ASSERT_NE(openWindow<frmAbout>(), nullptr);
    ASSERT_NE(openWindow<frmConfirm2>(), nullptr);
    ASSERT_NE(openWindow<frmtense>(), nullptr);
    // The two result dialogs are built directly and are checked even though they are never shown.
    HangmanfrmLostGame lost({"C", "A", "T"});
    HangmanfrmWonGame won({"C"});

    QStringList faults;
    int buttons = 0;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        // Hidden windows are skipped, except the main window and the two result dialogs.
        if (!window->isVisible() && window != m_window.get() && window != &lost && window != &won)
            continue;
        faults << qel::test::buttonFaults(window) << qel::test::fieldFaults(window);
        if (const QString fault = qel::test::windowFault(window); !fault.isEmpty())
            faults << fault;
        buttons += int(qel::test::accessibleButtons(window).size());
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << qPrintable(faults.join(u'\n'));
    // Requiring more than 80 buttons keeps the scan from passing on a nearly empty tree.
    EXPECT_GT(buttons, 80);
}

TEST_F(AccessibilityTest, TheDefinitionPagesBoxesAndButtonsAreNamedByWhatTheyShowAndDo)
{
    // Each control's accessible name must be what it shows or does, whatever its object name is.
    const std::pair<const char *, const char *> named[] = {
        {"Command9", "Search"},
        {"Diveviveve", "Definition"},
        {"Text5", "Find in ABBREVIATIONS & ACRONYMS"},
    };
    for (const auto &[name, expected] : named) {
        SCOPED_TRACE(name);
        QAccessibleInterface *object = QAccessible::queryAccessibleInterface(control<QWidget>(name));
        EXPECT_EQ(object->text(QAccessible::Name), QString::fromLatin1(expected));
    }
}

TEST_F(AccessibilityTest, TheMenuBarAnswersItsAccessKeysWhereverTheKeyboardIs)
{
    // The window must be active for Alt shortcuts to reach its menu bar.
    m_window->show();
    m_window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    control<QLineEdit>("txtSearch")->setText(QStringLiteral("book"));
    // The search runs first, so the word list and meaning box hold a result when they take the
    // focus.
    emit control<qelButton>("qelButton40")->Click();
    const char *focused[] = {"txtSearch", "lstView", "qelButton37", "txtMeaning", "TabControl1"};
    const std::pair<Qt::Key, const char *> menus[]
        = {{Qt::Key_S, "sett"}, {Qt::Key_H, "mnuHelp"}, {Qt::Key_V, "mnuView"}};
    for (const char *name : focused) {
        control<QWidget>(name)->setFocus(Qt::TabFocusReason);
        for (const auto &[letter, menuName] : menus) {
            SCOPED_TRACE(std::string(name) + " " + menuName);
            // Each key is tried twice, because the same key must open the menu again after Escape
            // has closed it.
            for (int attempt = 0; attempt < 2; ++attempt) {
                QTest::keyClick(QApplication::focusWidget(), letter, Qt::AltModifier);
                auto *menu = control<QMenu>(menuName);
                EXPECT_TRUE(menu->isVisible());
                QTest::keyClick(menu, Qt::Key_Escape);
                EXPECT_FALSE(menu->isVisible());
            }
        }
    }
}

TEST_F(AccessibilityTest, TheSearchButtonsPressActionLooksTheWordUp)
{
    control<QLineEdit>("txtSearch")->setText(QStringLiteral("house"));
    QAccessibleInterface *search = QAccessible::queryAccessibleInterface(control<QWidget>("qelButton40"));
    ASSERT_TRUE(qel::test::pressAccessible(search));
    const QAbstractItemModel *words = control<QTreeView>("lstView")->model();
    // Pressing Search through its accessible action fills the list with one row, whose second
    // column holds the word.
    ASSERT_EQ(words->rowCount(), 1);
    EXPECT_EQ(words->index(0, 1).data().toString(), QStringLiteral("house"));
}

TEST_F(AccessibilityTest, ButtonsOfOneCaptionSayWhatEachOpensOrStarts)
{
    // "Germany" is the caption text as it stands, not a language name.
    for (const char *language : {"Japanese", "Chinese", "Germany", "Spanish", "French", "Arabic", "Latin"})
        EXPECT_NE(
            qel::test::findAccessibleButton(m_window.get(), QStringLiteral("Open ") + QLatin1String(language)), nullptr)
            << language;
    for (const char *program :
        {"MP3toWAV Converter", "Quote it !", "VoiceToText Converter", "penwhistle 1.0", "Hangman Game"})
        EXPECT_NE(qel::test::findAccessibleButton(m_window.get(), QStringLiteral("Launch ") + QLatin1String(program)),
            nullptr)
            << program;
    // the caption the user sees stays
    EXPECT_EQ(control<qelButton>("qelButton30")->Caption(), QStringLiteral("Open"));
}

TEST_F(AccessibilityTest, TheSpeakFlagsCaptionIsReadAsACaptionNotAButton)
{
    QAccessibleInterface *caption = QAccessible::queryAccessibleInterface(control<QWidget>("Label1"));
    EXPECT_EQ(caption->role(), QAccessible::StaticText);
    EXPECT_EQ(caption->text(QAccessible::Name), QStringLiteral("Speak Flags"));
    // The caption has the StaticText role and offers no press action, so a screen reader does not
    // present it as a button.
    EXPECT_FALSE(qel::test::isButtonLike(caption));
}

TEST_F(AccessibilityTest, TheLinksAreReachedByTabShowTheFocusAndEnterFollowsThem)
{
    m_window->show();
    m_window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    const char *const links[] = {"Label26", "Label27", "Label7", "Label2mn", "Label12ds", "Label3bg", "Label18"};
    for (const char *name : links) {
        SCOPED_TRACE(name);
        auto *link = control<QLabel>(name);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(link)->role(), QAccessible::Link);
        // Each link must report the Link role and accept Tab focus.
        EXPECT_TRUE(link->focusPolicy() & Qt::TabFocus);
    }
    // "Clear events !" on the text reader's page, shown, focused and followed by Enter
    control<QTabWidget>("TabControl1")
        ->setCurrentIndex(control<QTabWidget>("TabControl1")->indexOf(control<QWidget>("Label18")->parentWidget()));
    auto *clear = control<QLabel>("Label18");
    auto *events = control<QPlainTextEdit>("DebugTxtBox");
    events->setPlainText(QStringLiteral("Word 1"));
    // A snapshot before focus: a different image after focus proves that a focus mark is drawn.
    const QImage unfocused = clear->grab().toImage();
    clear->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(clear->hasFocus());
    EXPECT_NE(clear->grab().toImage(), unfocused);
    // Enter on the focused link must clear DebugTxtBox, as a click does.
    QTest::keyClick(clear, Qt::Key_Return);
    EXPECT_TRUE(events->toPlainText().isEmpty());
}

TEST_F(AccessibilityTest, TheTranslationAndMethodeButtonsOpenTheirMenusUnderThemWhereverTheMouseIs)
{
    m_window->show();
    const std::pair<const char *, const char *> buttons[] = {{"qelButton37", "mnuView"}, {"qelButton42", "met"}};
    for (const auto &[buttonName, menuName] : buttons) {
        SCOPED_TRACE(buttonName);
        // The cursor is moved well outside the window, so the menu's position cannot come from the
        // mouse.
        QCursor::setPos(m_window->geometry().bottomRight() + QPoint(300, 300));
        auto *button = control<QWidget>(buttonName);
        ASSERT_TRUE(qel::test::pressAccessible(QAccessible::queryAccessibleInterface(button)));
        auto *menu = control<QMenu>(menuName);
        ASSERT_TRUE(menu->isVisible());
        // The menu opens with its top-left corner at the button's bottom-left corner, in global
        // coordinates.
        EXPECT_EQ(menu->geometry().topLeft(), button->mapToGlobal(QPoint(0, button->height())));
        menu->hide();
    }
}
