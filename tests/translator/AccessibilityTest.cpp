// What a screen reader finds on the translator's windows: every button and clickable label named and pressable,
// and pressing it through its accessible action does what a click does.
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
#include <QLineEdit>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace translator;
using translator::test::MainWindowTest;

namespace {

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
        ASSERT_EQ(loadWindow(), frmQuorvendal::LoadResult::Continue);
    }

    // Presses the button of that name (inside the container of that name) through its accessible action.
    void press(const QString &name, const QString &container = {})
    {
        QAccessibleInterface *button = qel::test::findAccessibleButton(m_window.get(), name, container);
        ASSERT_NE(button, nullptr) << qPrintable(name);
        ASSERT_TRUE(qel::test::pressAccessible(button)) << qPrintable(name);
    }
};

} // namespace

TEST_F(AccessibilityTest, EveryButtonOfEveryWindowIsNamedAndPressable)
{
    // the windows the main window opens, each opened through a button's accessible action
    const std::pair<const char *, const char *> openers[] = {
        {"Launch it !", "Quote it !"},
        {"Launch it !", "VoiceToText Converter"},
        {"Launch it !", "Hangman Game"},
        {"- Whats new ?", nullptr},
        {"Simple Mode", nullptr},
    };
    for (const auto &[name, container] : openers)
        press(QString::fromLatin1(name), container ? QString::fromLatin1(container) : QString());
    control<QAction>("adsa")->trigger();
    ASSERT_NE(openWindow<frmQuotes>(), nullptr);
    ASSERT_NE(openWindow<wav2text>(), nullptr);
    ASSERT_NE(openWindow<HangmanfrmGame>(), nullptr);
    ASSERT_NE(openWindow<frmAbout>(), nullptr);
    ASSERT_NE(openWindow<frmConfirm2>(), nullptr);
    ASSERT_NE(openWindow<frmtense>(), nullptr);
    HangmanfrmLostGame lost({"C", "A", "T"});
    HangmanfrmWonGame won({"C"});

    QStringList faults;
    int buttons = 0;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() && window != m_window.get() && window != &lost && window != &won)
            continue;
        faults << qel::test::buttonFaults(window);
        buttons += int(qel::test::accessibleButtons(window).size());
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << qPrintable(faults.join(u'\n'));
    EXPECT_GT(buttons, 80);
}

TEST_F(AccessibilityTest, TheSearchButtonsPressActionLooksTheWordUp)
{
    control<QLineEdit>("txtSearch")->setText(QStringLiteral("house"));
    QAccessibleInterface *search = QAccessible::queryAccessibleInterface(control<QWidget>("qelButton40"));
    ASSERT_TRUE(qel::test::pressAccessible(search));
    const QAbstractItemModel *words = control<QTreeView>("lstView")->model();
    ASSERT_EQ(words->rowCount(), 1);
    EXPECT_EQ(words->index(0, 1).data().toString(), QStringLiteral("house"));
}
