/*
 * Drives frmMain, the word list window, through real mouse and key events on a temporary
 * nine-entry word list, with a fake message box that records each request. The fixture builds the
 * window on m_services, loads and shows it, then takes a snapshot of the stored rows. Tests
 * compare the rows read on a separate connection against that snapshot, and the recorded boxes
 * against the expected requests. Helpers find controls by object name, so renaming a control in
 * frmMain breaks these tests.
 */
#include "dictionary/frmMain.h"

#include "controls/qelButton/qelButton.h"
#include "dictionary/frmAbout.h"
#include "tests/dictionary/TempWordList.h"
#include "tests/support/AccessibleTree.h"
#include "tests/support/EmptyPaste.h"
#include "tests/support/FakeMessageBox.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <unistd.h>

using namespace diveviveve;
using namespace diveviveve::testing;
using qel::MessageRequest;
using qel::MsgButtons;
using qel::MsgIcon;

namespace {

// Warnings and failures carry the title Alert, while success and start boxes carry the program
// title.
const QString Alert = QStringLiteral("Alert");
const QString ProgramTitle = QStringLiteral("Diveviveve");

// A warning is an OK-only exclamation box titled Alert, built in the field order prompt, buttons,
// icon, title.
MessageRequest alertBox(const QString &prompt)
{
    return {prompt, MsgButtons::OkOnly, MsgIcon::Exclamation, Alert};
}

class frmMainTest : public ::testing::Test
{
public:
    // public, so that the steps of a table of cases can drive the window too
    void SetUp() override
    {
        // The window needs a valid list and a successful Form_Load before it is shown.
        // qWaitForWindowExposed makes sure mouse clicks land on a window that has been drawn.
        ASSERT_TRUE(m_list.isValid()) << m_list.error().toStdString();
        m_window = std::make_unique<frmMain>(m_services, m_list.path());
        ASSERT_TRUE(m_window->Form_Load());
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        // This snapshot is taken after loading, and tests that must change nothing compare against
        // it.
        m_initialRows = m_list.rows();
    }

    template <typename T> T *control(const char *name) const
    {
        // A missing control records a non-fatal failure naming it and returns null.
        auto *found = m_window->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Performs a real left click at the button's centre, so focus and press handling run as they
    // would for a user.
    void click(const char *button) { QTest::mouseClick(control<qelButton>(button), Qt::LeftButton); }
    QPlainTextEdit *box(const char *name) const { return control<QPlainTextEdit>(name); }
    QString text(const char *name) const { return box(name)->toPlainText(); }
    // gintIdItem holds the shown entry's key as text, and it is empty when no stored entry is
    // shown.
    QString key() const { return control<QLineEdit>("gintIdItem")->text(); }
    QTreeWidget *list() const { return control<QTreeWidget>("lstView"); }
    // Setting the text alone refreshes the list; no key press is needed.
    void search(const QString &filter) { control<QLineEdit>("txtSearch")->setText(filter); }

    // The list's running numbers and words, as shown.
    std::vector<std::pair<QString, QString>> shownRows() const
    {
        std::vector<std::pair<QString, QString>> rows;
        for (int i = 0; i < list()->topLevelItemCount(); ++i)
            rows.emplace_back(list()->topLevelItem(i)->text(0), list()->topLevelItem(i)->text(1));
        return rows;
    }

    void clickRow(const QString &word)
    {
        // The word must appear exactly once in column 1. The row is scrolled into view so that its
        // rectangle lies inside the viewport for the click.
        const auto found = list()->findItems(word, Qt::MatchExactly, 1);
        ASSERT_EQ(found.size(), 1) << word.toStdString();
        list()->scrollToItem(found.first());
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualItemRect(found.first()).center());
    }

    bool questionShown() const
    {
        // The Delete question shows Label1 and the Yes and No buttons in place of the meaning box.
        // A mixed state makes both questionShown and questionHidden return false.
        return control<QLabel>("Label1")->isVisible() && control<qelButton>("vbButton2")->isVisible()
            && control<qelButton>("vbButton3")->isVisible() && !box("txtMeaning")->isVisible();
    }
    bool questionHidden() const
    {
        return !control<QLabel>("Label1")->isVisible() && !control<qelButton>("vbButton2")->isVisible()
            && !control<qelButton>("vbButton3")->isVisible() && box("txtMeaning")->isVisible();
    }

    // Declaration order matters: m_box is built before m_services, which refers to it, and
    // m_window is destroyed before both.
    TempWordList m_list;
    qel::test::FakeMessageBox m_box {ProgramTitle};
    Services m_services {m_box};
    std::unique_ptr<frmMain> m_window;
    StoredRows m_initialRows;
};

} // namespace

TEST_F(frmMainTest, LoadListsEveryEntryNumberedFromOneInWordOrderTrimmed)
{
    // Running numbers follow the shown position, not the keys. The NULL row comes first as an
    // empty word. Key 7's word sorts before air because of its stored blank, yet it shows trimmed
    // as buku.
    const std::vector<std::pair<QString, QString>> expected = {
        {"1", ""},
        {"2", "buku"},
        {"3", "air"},
        {"4", "Apel"},
        {"5", "diskon 50%"},
        {"6", "Jum'at"},
        {"7", "kata_kunci"},
        {"8", "rumah"},
        {"9", "zebra"},
    };
    EXPECT_EQ(shownRows(), expected);
    EXPECT_TRUE(questionHidden());
    // After loading, the word box is locked while the meaning box stays editable.
    EXPECT_TRUE(box("txtWord")->isReadOnly());
    EXPECT_FALSE(box("txtMeaning")->isReadOnly());
    EXPECT_TRUE(m_box.shown.empty());
}

TEST_F(frmMainTest, TheWindowIsFramelessWithItsCaptionMenusAndClientSize)
{
    EXPECT_EQ(m_window->windowTitle(), QStringLiteral("QEL Diveviveve Simple (Indonesian - Spanish)"));
    EXPECT_TRUE(m_window->windowFlags() & Qt::FramelessWindowHint);
    // The client area must be 557 by 450, and the number column 43 wide.
    EXPECT_EQ(m_window->centralWidget()->size(), QSize(557, 450));
    QStringList menus;
    for (QAction *menu : m_window->menuBar()->actions())
        menus << menu->text();
    EXPECT_EQ(menus, (QStringList {"File", "Help"}));
    EXPECT_EQ(list()->columnWidth(0), 43);
    // the word column takes the rest of the list, so that no column lies beyond the list's edge
    m_window->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(list()->columnWidth(0) + list()->columnWidth(1), list()->viewport()->width());
    // Columns 2 and 3 are hidden. Column 3 holds each row's key, which the keyboard test reads.
    EXPECT_TRUE(list()->isColumnHidden(2));
    EXPECT_TRUE(list()->isColumnHidden(3));
}

TEST_F(frmMainTest, TheButtonsReadTheirStoredSettings)
{
    const struct
    {
        const char *name;
        QString caption;
        int nonThemeStyle;
        int iconSize;
        int iconAlign;
        int captionAlign;
        bool icon;
    } cases[] = {
        {"cmdNew", "&New", 5, 45, 3, 4, true},
        {"cmdSave", "&Save", 0, 45, 3, 4, true},
        {"cmdUpdate", "&Update", 0, 45, 3, 4, true},
        {"cmdDelete", "&Delete", 0, 45, 3, 4, true},
        {"vbButton1", "-", 0, 16, 1, 0, true},
        {"vbButton2", "&Yes", 0, 31, 1, 0, false},
        {"vbButton3", "&No", 0, 16, 1, 0, false},
        {"vbButton4", "&Copy", 0, 16, 1, 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const qelButton *button = control<qelButton>(c.name);
        // Every button shares style 6, tooltip type 0 and the Verdana font; the other settings
        // differ per button.
        EXPECT_EQ(button->Style(), 6);
        EXPECT_EQ(button->Caption(), c.caption);
        EXPECT_EQ(button->NonThemeStyle(), c.nonThemeStyle);
        EXPECT_EQ(button->IconSize(), c.iconSize);
        EXPECT_EQ(button->IconAlign(), c.iconAlign);
        EXPECT_EQ(button->CaptionAlign(), c.captionAlign);
        EXPECT_EQ(button->Icon().has_value(), c.icon);
        EXPECT_EQ(button->ToolTipType(), 0);
        EXPECT_EQ(button->Font().family(), QStringLiteral("Verdana"));
    }
    // the command icons carry an image for each size they are drawn at
    const QIcon icon = control<qelButton>("cmdSave")->Icon()->icon();
    for (const int size : {48, 32, 24, 16})
        EXPECT_EQ(icon.pixmap(QSize(size, size)).size(), QSize(size, size));
}

TEST_F(frmMainTest, SaveRefusesEmptyBoxesAndBoxesStillHoldingTheirPromptsWithOneWarning)
{
    // a box left out keeps the prompt New wrote into it
    const struct
    {
        const char *name;
        std::optional<QString> word;
        std::optional<QString> meaning;
        QString warning;
    } cases[] = {
        {"both empty", QString(), QString(), QStringLiteral("Enter the word. ")},
        {"no word", QString(), QStringLiteral("gato"), QStringLiteral("Enter the word. ")},
        {"no meaning", QStringLiteral("kucing"), QString(), QStringLiteral("Enter the meaning of word.")},
        {"both prompts", std::nullopt, std::nullopt, QStringLiteral("Enter the word. ")},
        {"the word's prompt", std::nullopt, QStringLiteral("gato"), QStringLiteral("Enter the word. ")},
        {"the meaning's prompt", QStringLiteral("kucing"), std::nullopt, QStringLiteral("Enter the meaning of word.")},
    };
    // Each case starts from New with a cleared record of boxes, so exactly one warning may appear.
    // The word is checked before the meaning, so two bad boxes give only the word's warning.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        m_box.shown.clear();
        click("cmdNew");
        // value_or reads the current prompt before the box is rewritten, so a box left out keeps
        // New's text.
        const QString word = c.word.value_or(text("txtWord"));
        box("txtWord")->setPlainText(word);
        box("txtMeaning")->setPlainText(c.meaning.value_or(text("txtMeaning")));
        click("cmdSave");
        EXPECT_EQ(m_box.shown, (std::vector<MessageRequest> {alertBox(c.warning)}));
        EXPECT_EQ(text("txtWord"), word);
        // A refused save also keeps the typed word and writes no row.
        EXPECT_EQ(m_list.rows(), m_initialRows);
    }
}

TEST_F(frmMainTest, PastingAnEmptyClipboardAfterNewChangesNothing)
{
    click("cmdNew");
    const QStringList boxes = qel::test::pasteEmptyClipboardIntoEveryBox(m_window.get());
    EXPECT_EQ(boxes, (QStringList {QStringLiteral("txtWord"), QStringLiteral("txtMeaning")}));
}

TEST_F(frmMainTest, SaveStoresTheTextsAsTypedListsAllEntriesAndLocksTheBoxes)
{
    // The search narrows the list to one row before New. After Save, the list holds all ten
    // entries while the search text stays.
    search(QStringLiteral("rum"));
    ASSERT_EQ(list()->topLevelItemCount(), 1);
    click("cmdNew");
    EXPECT_EQ(text("txtWord"), QStringLiteral("Enter new word in indonesia here"));
    EXPECT_EQ(text("txtMeaning"), QStringLiteral("Enter the meaning here, than click SAVE button"));
    // Blanks, a quote, a percent sign and SQL-like text must be stored exactly as typed,
    // untrimmed, under key 10.
    box("txtWord")->setPlainText(QStringLiteral(" O'Brien 100% "));
    box("txtMeaning")->setPlainText(QStringLiteral("nombre'; DROP TABLE EngToMalay; --"));
    click("cmdSave");

    EXPECT_EQ(
        m_box.shown, (std::vector<MessageRequest> {{"Data saved", MsgButtons::OkOnly, MsgIcon::None, ProgramTitle}}));
    EXPECT_EQ(list()->topLevelItemCount(), 10);
    EXPECT_EQ(control<QLineEdit>("txtSearch")->text(), QStringLiteral("rum"));
    EXPECT_TRUE(text("txtWord").isEmpty());
    EXPECT_TRUE(text("txtMeaning").isEmpty());
    // A successful save empties and locks both boxes and clears the key.
    EXPECT_TRUE(box("txtWord")->isReadOnly());
    EXPECT_TRUE(box("txtMeaning")->isReadOnly());
    EXPECT_TRUE(key().isEmpty());
    const StoredRows rows = m_list.rows();
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows.at(10),
        (StoredRow {QStringLiteral(" O'Brien 100% "), QStringLiteral("nombre'; DROP TABLE EngToMalay; --")}));
}

TEST_F(frmMainTest, SavingAClickedEntryAgainStoresANewEntry)
{
    // Save always inserts: the clicked zebra, key 9, is stored again as key 10, and key 9 is left
    // alone.
    clickRow(QStringLiteral("zebra"));
    click("cmdSave");
    const StoredRows rows = m_list.rows();
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows.at(10), (StoredRow {QStringLiteral("zebra"), QStringLiteral("cebra")}));
}

TEST_F(frmMainTest, APromptIsSelectedWhenItsBoxTakesTheKeyboardOrAClickSoTypingReplacesIt)
{
    // Focus and key tests need the window active and waited for; otherwise key events and focus
    // changes may not reach it.
    m_window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    click("cmdNew");
    // the keyboard comes to the word box by Tab, the meaning box by a click
    control<QWidget>("cmdDelete")->setFocus();
    // Tab from Delete reaches the word box, so the word box follows Delete in the tab order.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), box("txtWord"));
    QTest::keyClicks(box("txtWord"), QStringLiteral("sepeda"));
    QPlainTextEdit *meaning = box("txtMeaning");
    // A click into the meaning prompt selects all of it, so typing replaces the prompt. A later
    // click into typed text only places the caret.
    QTest::mouseClick(meaning->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_EQ(QApplication::focusWidget(), meaning);
    QTest::keyClicks(meaning, QStringLiteral("bicicleta"));
    EXPECT_EQ(text("txtWord"), QStringLiteral("sepeda"));
    EXPECT_EQ(text("txtMeaning"), QStringLiteral("bicicleta"));
    // a typed word is the user's: a click places the caret in it
    QTest::mouseClick(meaning->viewport(), Qt::LeftButton, {}, QPoint(2, 10));
    EXPECT_FALSE(meaning->textCursor().hasSelection());
}

TEST_F(frmMainTest, AFailedSaveKeepsTheTypedTextsAndSaysNotSaved)
{
    const struct
    {
        const char *name;
        QString sabotage;
    } cases[] = {
        {"table dropped", QStringLiteral("DROP TABLE EngToMalay")},
        {"writes refused",
            QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON EngToMalay "
                           "BEGIN SELECT RAISE(ABORT, 'attempt to write a readonly database'); END")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case uses its own list and window, not the fixture's. The file is sabotaged through
        // another connection only after Form_Load, so loading still succeeds. Click() presses the
        // buttons without needing a shown window.
        TempWordList list;
        ASSERT_TRUE(list.isValid());
        qel::test::FakeMessageBox messageBox(ProgramTitle);
        Services services {messageBox};
        frmMain window(services, list.path());
        ASSERT_TRUE(window.Form_Load());
        ASSERT_EQ(list.exec(c.sabotage), QString());

        window.findChild<qelButton *>(QStringLiteral("cmdNew"))->Click();
        auto *word = window.findChild<QPlainTextEdit *>(QStringLiteral("txtWord"));
        auto *meaning = window.findChild<QPlainTextEdit *>(QStringLiteral("txtMeaning"));
        word->setPlainText(QStringLiteral("kucing"));
        meaning->setPlainText(QStringLiteral("gato"));
        window.findChild<qelButton *>(QStringLiteral("cmdSave"))->Click();

        // Expects exactly one Critical Alert box containing "could not be saved". The typed texts
        // stay, both boxes stay unlocked and the list keeps nine rows.
        ASSERT_EQ(messageBox.shown.size(), 1u);
        EXPECT_EQ(messageBox.shown.front().title, Alert);
        EXPECT_EQ(messageBox.shown.front().icon, MsgIcon::Critical);
        EXPECT_TRUE(messageBox.shown.front().prompt.contains(QStringLiteral("could not be saved")));
        EXPECT_EQ(word->toPlainText(), QStringLiteral("kucing"));
        EXPECT_EQ(meaning->toPlainText(), QStringLiteral("gato"));
        EXPECT_FALSE(word->isReadOnly());
        EXPECT_FALSE(meaning->isReadOnly());
        EXPECT_EQ(window.findChild<QTreeWidget *>(QStringLiteral("lstView"))->topLevelItemCount(), 9);
    }
}

TEST_F(frmMainTest, AFailedSaveOnAReadOnlyFileKeepsTheTypedTexts)
{
    // File permissions do not bind root, so a read-only file cannot make the save fail there.
    if (::geteuid() == 0)
        GTEST_SKIP() << "file permissions do not bind root";
    // The fixture's window is destroyed before the permission change, so the new window opens the
    // read-only file afresh. Loading must still succeed on that file.
    m_window.reset();
    ASSERT_TRUE(QFile::setPermissions(m_list.path(), QFile::ReadOwner | QFile::ReadUser));
    m_window = std::make_unique<frmMain>(m_services, m_list.path());
    ASSERT_TRUE(m_window->Form_Load());
    click("cmdNew");
    box("txtWord")->setPlainText(QStringLiteral("kucing"));
    box("txtMeaning")->setPlainText(QStringLiteral("gato"));
    click("cmdSave");
    ASSERT_EQ(m_box.shown.size(), 1u);
    EXPECT_EQ(m_box.shown.front().title, Alert);
    EXPECT_EQ(text("txtWord"), QStringLiteral("kucing"));
    EXPECT_EQ(m_list.rows(), m_initialRows);
}

TEST_F(frmMainTest, UpdateChangesTheClickedEntryOnlyAndEmptiesTheBoxes)
{
    // Clicking a row fills both boxes and shows key 7.
    clickRow(QStringLiteral("buku"));
    EXPECT_EQ(text("txtWord"), QStringLiteral("buku"));
    EXPECT_EQ(text("txtMeaning"), QStringLiteral("libro"));
    EXPECT_EQ(key(), QStringLiteral("7"));
    box("txtMeaning")->setPlainText(QStringLiteral("libro, cuaderno"));
    // The search changes before Update, yet the update still targets key 7, and the list then
    // shows all nine entries again.
    search(QStringLiteral("zeb"));
    click("cmdUpdate");

    EXPECT_TRUE(m_box.shown.empty());
    StoredRows expected = m_initialRows;
    // the shown word is trimmed, and that is what goes back
    expected[7] = {QStringLiteral("buku"), QStringLiteral("libro, cuaderno")};
    EXPECT_EQ(m_list.rows(), expected);
    EXPECT_EQ(list()->topLevelItemCount(), 9);
    EXPECT_TRUE(text("txtWord").isEmpty());
    EXPECT_TRUE(text("txtMeaning").isEmpty());
    EXPECT_TRUE(key().isEmpty());
    EXPECT_TRUE(box("txtWord")->isReadOnly());
    // After Update, the word box is locked again while the meaning box stays editable.
    EXPECT_FALSE(box("txtMeaning")->isReadOnly());
}

TEST_F(frmMainTest, UpdateWithoutAShownEntryOrWithAnEmptyBoxWarnsAndChangesNothing)
{
    // The cases run one after another on the same window and list, each starting from the state
    // the previous one left. A case that writes resets m_initialRows, so only Update's effect is
    // compared.
    const struct
    {
        const char *name;
        std::function<void(frmMainTest &)> steps;
        QString warning;
    } cases[] = {
        {"nothing chosen", [](frmMainTest &t) { t.box("txtMeaning")->setPlainText(QStringLiteral("baru")); },
            QStringLiteral("Please select data you want to update")},
        {"after New",
            [](frmMainTest &t) {
                t.clickRow(QStringLiteral("rumah"));
                t.click("cmdNew");
            },
            QStringLiteral("Please select data you want to update")},
        {"after Update emptied the boxes",
            [](frmMainTest &t) {
                t.click("cmdNew");
                t.clickRow(QStringLiteral("rumah"));
                t.click("cmdUpdate");
                t.m_initialRows = t.m_list.rows();
                // both boxes are still unlocked and empty: a new word typed here is no stored entry
                t.box("txtWord")->setPlainText(QStringLiteral("baru"));
                t.box("txtMeaning")->setPlainText(QStringLiteral("nuevo"));
            },
            QStringLiteral("Please select data you want to update")},
        {"word emptied",
            [](frmMainTest &t) {
                t.click("cmdNew");
                t.clickRow(QStringLiteral("rumah"));
                t.box("txtWord")->clear();
            },
            QStringLiteral("Enter the word. ")},
        {"meaning emptied",
            [](frmMainTest &t) {
                t.clickRow(QStringLiteral("rumah"));
                t.box("txtMeaning")->clear();
            },
            QStringLiteral("Enter the meaning of word.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.steps(*this);
        // Cleared after the steps, so only the warning from this Update is compared.
        m_box.shown.clear();
        click("cmdUpdate");
        EXPECT_EQ(m_box.shown, (std::vector<MessageRequest> {alertBox(c.warning)}));
        EXPECT_EQ(m_list.rows(), m_initialRows);
    }
}

TEST_F(frmMainTest, AnUpdateOfAnEntryDeletedElsewhereKeepsTheTexts)
{
    clickRow(QStringLiteral("rumah"));
    // Key 1 is deleted on another connection while rumah is shown. The update must fail with
    // "could not be changed", keep the typed meaning and not recreate the row, leaving eight.
    ASSERT_EQ(m_list.exec(QStringLiteral("DELETE FROM EngToMalay WHERE Id = 1")), QString());
    box("txtMeaning")->setPlainText(QStringLiteral("hogar"));
    click("cmdUpdate");
    ASSERT_EQ(m_box.shown.size(), 1u);
    EXPECT_EQ(m_box.shown.front().title, Alert);
    EXPECT_TRUE(m_box.shown.front().prompt.contains(QStringLiteral("could not be changed")));
    EXPECT_EQ(text("txtMeaning"), QStringLiteral("hogar"));
    EXPECT_EQ(m_list.rows().size(), 8u);
}

TEST_F(frmMainTest, DeleteAsksAndNoClosesTheQuestion)
{
    EXPECT_TRUE(questionHidden());
    // Delete only asks the question; No hides it again and nothing is deleted.
    click("cmdDelete");
    EXPECT_TRUE(questionShown());
    click("vbButton3");
    EXPECT_TRUE(questionHidden());
    EXPECT_EQ(m_list.rows(), m_initialRows);
}

TEST_F(frmMainTest, YesDeletesExactlyTheClickedEntry)
{
    // The filter keeps Apel among its matches. After Yes removes key 2, the list shows all eight
    // remaining entries, not just the matches.
    search(QStringLiteral("a"));
    clickRow(QStringLiteral("Apel"));
    click("cmdDelete");
    ASSERT_TRUE(questionShown());
    click("vbButton2");

    EXPECT_TRUE(m_box.shown.empty());
    StoredRows expected = m_initialRows;
    expected.erase(2);
    EXPECT_EQ(m_list.rows(), expected);
    EXPECT_EQ(list()->topLevelItemCount(), 8);
    EXPECT_TRUE(questionHidden());
    EXPECT_TRUE(text("txtWord").isEmpty());
    EXPECT_TRUE(text("txtMeaning").isEmpty());
    EXPECT_TRUE(key().isEmpty());
}

TEST_F(frmMainTest, YesWithoutAShownEntryWarnsClosesTheQuestionAndDeletesNothing)
{
    // The cases run in sequence on one window. After a delete the key is empty, so the next Yes
    // has nothing to delete.
    const struct
    {
        const char *name;
        std::function<void(frmMainTest &)> steps;
    } cases[] = {
        {"nothing chosen", [](frmMainTest &) {}},
        {"after New",
            [](frmMainTest &t) {
                t.clickRow(QStringLiteral("rumah"));
                t.click("cmdNew");
            }},
        {"after a delete",
            [](frmMainTest &t) {
                t.clickRow(QStringLiteral("zebra"));
                t.click("cmdDelete");
                t.click("vbButton2");
                t.m_initialRows = t.m_list.rows();
            }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.steps(*this);
        m_box.shown.clear();
        click("cmdDelete");
        // Delete then Yes with no entry chosen gives one warning, closes the question and changes
        // no row.
        click("vbButton2");
        EXPECT_EQ(m_box.shown,
            (std::vector<MessageRequest> {alertBox(QStringLiteral("Please select data you want to delete"))}));
        EXPECT_TRUE(questionHidden());
        EXPECT_EQ(m_list.rows(), m_initialRows);
    }
}

TEST_F(frmMainTest, AFailedDeleteIsReportedAndTheQuestionCloses)
{
    // The trigger aborts every delete with its own text, and the warning must carry that driver
    // text.
    ASSERT_EQ(m_list.exec(QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON EngToMalay "
                                         "BEGIN SELECT RAISE(ABORT, 'entries are kept'); END")),
        QString());
    clickRow(QStringLiteral("rumah"));
    click("cmdDelete");
    click("vbButton2");
    ASSERT_EQ(m_box.shown.size(), 1u);
    EXPECT_EQ(m_box.shown.front().title, Alert);
    EXPECT_TRUE(m_box.shown.front().prompt.contains(QStringLiteral("entries are kept")));
    EXPECT_EQ(m_list.rows(), m_initialRows);
    EXPECT_TRUE(questionHidden());
    EXPECT_EQ(list()->topLevelItemCount(), 9);
}

TEST_F(frmMainTest, CopyPutsTheMeaningOnTheClipboard)
{
    // The clipboard is set first, so the check proves that Copy wrote the meaning.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    clickRow(QStringLiteral("Jum'at"));
    click("vbButton4");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("viernes (grafía antigua)"));
}

TEST_F(frmMainTest, SearchNarrowsTheListAndARowClickReadsTheNewList)
{
    // The quote matches only Jum'at, which is numbered 1 in the narrowed list.
    search(QStringLiteral("'"));
    EXPECT_EQ(shownRows(), (std::vector<std::pair<QString, QString>> {{"1", "Jum'at"}}));
    search(QStringLiteral("e"));
    EXPECT_EQ(shownRows(), (std::vector<std::pair<QString, QString>> {{"1", "Apel"}, {"2", "zebra"}}));
    // Clicking the second row of the narrowed list loads zebra with key 9, so the row is read from
    // the list now shown.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualItemRect(list()->topLevelItem(1)).center());
    EXPECT_EQ(text("txtWord"), QStringLiteral("zebra"));
    EXPECT_EQ(text("txtMeaning"), QStringLiteral("cebra"));
    EXPECT_EQ(key(), QStringLiteral("9"));
    search(QStringLiteral("zzz"));
    EXPECT_EQ(list()->topLevelItemCount(), 0);
}

TEST_F(frmMainTest, DashEmptiesTheSearchBoxAndListsAllEntries)
{
    search(QStringLiteral("kata"));
    ASSERT_EQ(list()->topLevelItemCount(), 1);
    // The dash button empties the search box and lists every entry.
    click("vbButton1");
    EXPECT_TRUE(control<QLineEdit>("txtSearch")->text().isEmpty());
    EXPECT_EQ(list()->topLevelItemCount(), 9);
}

TEST_F(frmMainTest, AFailingListReadSaysSoOnceAndLeavesTheListEmpty)
{
    // With the table dropped on another connection, one search shows one box and empties the list.
    ASSERT_EQ(m_list.exec(QStringLiteral("DROP TABLE EngToMalay")), QString());
    search(QStringLiteral("a"));
    EXPECT_EQ(m_box.shown.size(), 1u);
    EXPECT_EQ(list()->topLevelItemCount(), 0);
}

TEST_F(frmMainTest, DraggingTheSurfaceMovesTheWindow)
{
    const QPoint before = m_window->pos();
    QWidget *surface = control<QWidget>("Frame1");
    const QPoint at(5, 5);
    QTest::mousePress(surface, Qt::LeftButton, {}, at);
    // The move event is built by hand so that it carries the held left button, which a drag needs.
    // The window must follow by the same 30 by 20.
    QMouseEvent move(QEvent::MouseMove, QPointF(at + QPoint(30, 20)),
        surface->mapToGlobal(QPointF(at + QPoint(30, 20))), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(surface, &move);
    QTest::mouseRelease(surface, Qt::LeftButton, {}, at + QPoint(30, 20));
    EXPECT_EQ(m_window->pos(), before + QPoint(30, 20));
}

TEST_F(frmMainTest, AboutShowsOneWindowWithoutOwner)
{
    QAction *about = m_window->findChild<QAction *>(QStringLiteral("mnuAbout"));
    ASSERT_NE(about, nullptr);
    // About opens a window without a parent. Triggering it again after close shows the same object
    // again rather than a new one.
    about->trigger();
    frmAbout *first = m_window->aboutWindow();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->parentWidget(), nullptr);
    EXPECT_EQ(first->windowTitle(), QStringLiteral("About"));
    first->close();
    about->trigger();
    EXPECT_EQ(m_window->aboutWindow(), first);
    EXPECT_TRUE(first->isVisible());
}

TEST_F(frmMainTest, EveryButtonIsNamedAndItsPressActionClicksIt)
{
    m_window->findChild<QAction *>(QStringLiteral("mnuAbout"))->trigger();
    // buttonFaults checks both windows. The main window has eight accessible buttons, the eight
    // listed in the settings table.
    for (QWidget *window : {static_cast<QWidget *>(m_window.get()), static_cast<QWidget *>(m_window->aboutWindow())}) {
        const QStringList faults = qel::test::buttonFaults(window);
        EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << qPrintable(faults.join(u'\n'));
    }
    EXPECT_EQ(qel::test::accessibleButtons(m_window.get()).size(), 8u);

    QAccessibleInterface *button = qel::test::findAccessibleButton(m_window.get(), QStringLiteral("New"));
    ASSERT_NE(button, nullptr);
    // Pressing New through accessibility acts like a click and writes the word prompt.
    ASSERT_TRUE(qel::test::pressAccessible(button));
    EXPECT_EQ(text("txtWord"), QStringLiteral("Enter new word in indonesia here"));
}

TEST_F(frmMainTest, TabLeavesTheWordAndMeaningBoxesForTheNextControlAndBackTabReturns)
{
    m_window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    clickRow(QStringLiteral("rumah"));
    const QString meaning = text("txtMeaning");
    QPlainTextEdit *meaningBox = box("txtMeaning");
    meaningBox->setFocus();
    // Tab in the meaning box moves focus to Copy instead of inserting a tab, so the text stays the
    // same. Backtab returns to the meaning box, and Tab from the word box reaches it.
    QTest::keyClick(meaningBox, Qt::Key_Tab);
    EXPECT_EQ(text("txtMeaning"), meaning);
    EXPECT_EQ(QApplication::focusWidget(), control<QWidget>("vbButton4")); // Copy
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), meaningBox);
    box("txtWord")->setFocus();
    QTest::keyClick(box("txtWord"), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), meaningBox);
    EXPECT_EQ(text("txtMeaning"), meaning);
}

TEST_F(frmMainTest, TheSearchAndMeaningBoxesAreNamedByTheirLabels)
{
    // Each box's accessible name is the text of its label.
    const std::pair<const char *, const char *> fields[] = {{"txtSearch", "Search"}, {"txtMeaning", "Translated"}};
    for (const auto &[name, label] : fields) {
        SCOPED_TRACE(name);
        QAccessibleInterface *field = QAccessible::queryAccessibleInterface(control<QWidget>(name));
        EXPECT_EQ(field->text(QAccessible::Name), QString::fromLatin1(label));
    }
}

TEST_F(frmMainTest, ARowChosenWithTheKeysLoadsAsAClickDoesAndIsNamedByItsWord)
{
    m_window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    QTreeWidget *rows = list();
    // Each key moves the current row and must load its word, meaning and key just as a click does.
    // Home goes to the NULL row, which shows empty.
    rows->setFocus(Qt::TabFocusReason);
    const struct
    {
        Qt::Key key;
        const char *word;
        const char *meaning;
    } steps[] = {
        {Qt::Key_Home, "", ""},
        {Qt::Key_Down, "buku", "libro"},
        {Qt::Key_Down, "air", "agua"},
        {Qt::Key_End, "zebra", "cebra"},
        {Qt::Key_Up, "rumah", "casa"},
        {Qt::Key_PageUp, "", ""},
        {Qt::Key_PageDown, "zebra", "cebra"},
        {Qt::Key_Home, "", ""},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(QKeySequence(step.key).toString().toStdString());
        QTest::keyClick(rows, step.key);
        EXPECT_EQ(text("txtWord"), QString::fromUtf8(step.word));
        EXPECT_EQ(text("txtMeaning"), QString::fromUtf8(step.meaning));
        // Column 3 holds the row's key, which must match gintIdItem.
        const QString shownKey = rows->currentItem()->text(3);
        EXPECT_EQ(key(), shownKey);
        QAccessibleInterface *focused = QAccessible::queryAccessibleInterface(rows)->focusChild();
        ASSERT_NE(focused, nullptr);
        // a row without a word is named by its number
        const QString word = QString::fromUtf8(step.word);
        EXPECT_EQ(focused->text(QAccessible::Name), word.isEmpty() ? rows->currentItem()->text(0) : word);
    }
}

TEST_F(frmMainTest, AltAndTheUnderlinedLetterPressTheButtonsOfThatCaption)
{
    m_window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    clickRow(QStringLiteral("zebra"));
    const auto alt = [this](Qt::Key letter) { QTest::keyClick(m_window.get(), letter, Qt::AltModifier); };
    // Alt+D opens the question. While it shows, New and No share the letter N, so each Alt+N moves
    // focus between them and presses neither. Space on No then closes the question.
    alt(Qt::Key_D);
    EXPECT_TRUE(questionShown());
    // New and No share their letter while the question shows: Alt+N goes from one to the other, pressing neither
    alt(Qt::Key_N);
    QWidget *first = QApplication::focusWidget();
    alt(Qt::Key_N);
    QWidget *second = QApplication::focusWidget();
    EXPECT_TRUE(questionShown());
    const std::set<QWidget *> both {first, second};
    EXPECT_EQ(both, (std::set<QWidget *> {control<QWidget>("cmdNew"), control<QWidget>("vbButton3")}));
    control<QWidget>("vbButton3")->setFocus();
    QTest::keyClick(control<QWidget>("vbButton3"), Qt::Key_Space);
    EXPECT_TRUE(questionHidden());
    EXPECT_EQ(m_list.rows(), m_initialRows);
    // With No hidden, Alt+N presses New alone. Save then warns about the untouched prompt, and
    // Update warns that nothing is chosen.
    alt(Qt::Key_N);
    EXPECT_EQ(text("txtWord"), QStringLiteral("Enter new word in indonesia here"));
    alt(Qt::Key_S);
    EXPECT_EQ(m_box.shown, (std::vector<MessageRequest> {alertBox(QStringLiteral("Enter the word. "))}));
    alt(Qt::Key_U);
    EXPECT_EQ(m_box.shown.back(), alertBox(QStringLiteral("Please select data you want to update")));
    // Yes is hidden with its question, and its letter presses nothing then
    m_box.shown.clear();
    alt(Qt::Key_Y);
    EXPECT_TRUE(m_box.shown.empty());
    EXPECT_EQ(m_list.rows(), m_initialRows);
}

TEST_F(frmMainTest, AWordIsAddedEditedAndDeletedWithTheKeysAlone)
{
    m_window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    // Sends a key to whatever has focus, as a user's keyboard would.
    const auto key = [](Qt::Key pressed, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), pressed, modifiers);
    };
    const auto tabTo = [&](const char *name) {
        // Tabs at most 20 times toward the named control, then fails if focus did not arrive.
        for (int i = 0; i < 20 && QApplication::focusWidget() != control<QWidget>(name); ++i)
            key(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), control<QWidget>(name));
    };

    // edit: a row chosen in the list with the arrows, its meaning typed anew, Update
    tabTo("lstView");
    key(Qt::Key_End);
    ASSERT_EQ(text("txtWord"), QStringLiteral("zebra"));
    tabTo("txtMeaning");
    // Ctrl+A selects the whole meaning so the typed text replaces it. Alt+U then stores it for key
    // 9.
    key(Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("cebra rayada"));
    key(Qt::Key_U, Qt::AltModifier);
    StoredRows edited = m_initialRows;
    edited.at(9).meaning = QStringLiteral("cebra rayada");
    EXPECT_EQ(m_list.rows(), edited);

    // add: New, the prompts typed over, Save
    key(Qt::Key_N, Qt::AltModifier);
    // New's prompts are selected when each box takes focus, so typing replaces them.
    tabTo("txtWord");
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("sepeda"));
    tabTo("txtMeaning");
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("bicicleta"));
    key(Qt::Key_S, Qt::AltModifier);
    ASSERT_EQ(m_list.rows().size(), m_initialRows.size() + 1);
    // The new row has the highest key, so it is the last entry in the map.
    EXPECT_EQ(m_list.rows().rbegin()->second, (StoredRow {QStringLiteral("sepeda"), QStringLiteral("bicicleta")}));

    // delete: the row chosen again, Delete, Yes
    tabTo("lstView");
    key(Qt::Key_Home);
    // Walks down from the first row until sepeda is loaded, taking at most 20 steps.
    for (int i = 0; i < 20 && text("txtWord") != QStringLiteral("sepeda"); ++i)
        key(Qt::Key_Down);
    ASSERT_EQ(text("txtWord"), QStringLiteral("sepeda"));
    key(Qt::Key_D, Qt::AltModifier);
    ASSERT_TRUE(questionShown());
    key(Qt::Key_Y, Qt::AltModifier);
    EXPECT_TRUE(questionHidden());
    EXPECT_EQ(m_list.rows(), edited);
    // Update and Delete show no box, so the only one recorded is Save's "Data saved".
    EXPECT_TRUE(m_box.shown.size() == 1u && m_box.shown[0].prompt == QStringLiteral("Data saved"));
}

TEST_F(frmMainTest, EveryFieldIsNamedByItsLabel)
{
    click("cmdNew");
    // fieldFaults runs after New, while both boxes are unlocked and hold their prompts.
    const QStringList faults = qel::test::fieldFaults(m_window.get());
    EXPECT_TRUE(faults.isEmpty()) << qPrintable(faults.join(u'\n'));
}
