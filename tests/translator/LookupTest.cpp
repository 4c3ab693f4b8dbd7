/*
 * Tests the English-Indonesian lookup of the main window and the WordDatabase beneath it: which
 * rows a pattern matches, their order and numbering, what clicking or keying through the list
 * shows, how switching direction resets the boxes, and how a damaged file or odd column types are
 * reported or listed. listed reads the list view's model back into Row values so that whole lists
 * can be compared, and readPlainly builds the expected rows with its own SQL query against the
 * same file. Most tests start from the standard database that LookupTest's SetUp loads; the others
 * write their own file before calling loadWindow.
 */
#include "tests/translator/TranslatorFixture.h"

#include "controls/qelButton/qelButton.h"
#include "platform/core/VbText.h"
#include "translator/lookup/WordDatabase.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QTreeView>

using namespace translator;
using namespace translator::test;

namespace {

// One list row in column order: running number, word, meaning and database key. The defaulted
// equality lets whole vectors be compared, and the stream operator lets gtest print any mismatch.
struct Row
{
    QString number, word, meaning, key;
    bool operator==(const Row &) const = default;
};

std::ostream &operator<<(std::ostream &out, const Row &row)
{
    return out << "{" << row.number.toStdString() << ", " << row.word.toStdString() << ", "
               << row.meaning.toStdString() << ", " << row.key.toStdString() << "}";
}

// Reads the first four columns of every model row as text, including the hidden meaning and key
// columns, so the check covers what the view keeps as well as what it shows.
std::vector<Row> listed(const QTreeView *list)
{
    const QAbstractItemModel *model = list->model();
    const auto text = [model](int row, int column) { return model->index(row, column).data().toString(); };
    std::vector<Row> rows;
    for (int i = 0; i < model->rowCount(); ++i)
        rows.push_back({text(i, 0), text(i, 1), text(i, 2), text(i, 3)});
    return rows;
}

int rowCount(const QTreeView *list)
{
    return list->model()->rowCount();
}

// Clicks the row at position index, as the user would.
void clickRow(QTreeView *list, int index)
{
    // Column 1 holds the word. Scrolling first puts the row inside the viewport, so its visualRect
    // centre is a point the click can actually hit.
    const QModelIndex row = list->model()->index(index, 1);
    list->scrollTo(row);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(row).center());
}

std::vector<QString> words(const QTreeView *list)
{
    std::vector<QString> result;
    for (const Row &row : listed(list))
        result.push_back(row.word);
    return result;
}

} // namespace

class LookupTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        writeStandardDatabase(m_folder.path());
        ASSERT_EQ(loadWindow(), frmQuorvendal::LoadResult::Continue);
    }
};

TEST_F(LookupTest, LooksUpByWordPartOrIdentityOrderedWithoutRegardToCase)
{
    struct Case
    {
        const char *name;
        bool identity;
        QString word;
        std::vector<QString> expected;
    };
    // _ and % reach LIKE unescaped, so in identity mode "b_ok" also matches "book" and "Book".
    // Case is ignored in both matching and order, and "book" comes before "Book" on their keys 1
    // and 2. Words are listed trimmed, so the rows matching a blank can appear as an empty word or
    // as a word with no blank left in it.
    const Case cases[] = {
        {"any part", false, "book", {"book", "Book", "bookcase", "notebook", "nullbook", "textbook"}},
        {"identity", true, "book", {"book", "Book"}},
        {"identity ignores case", true, "BOOK", {"book", "Book"}},
        {"quote", false, "don't", {"don't"}},
        {"underscore stays a wildcard", true, "b_ok", {"b_ok", "book", "Book"}},
        {"percent stays a wildcard", true, "100%", {"100%"}},
        {"no match", false, "zzz", {}},
        {"a blank is looked up", false, " ", {"", "a bo ok", "textbook"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        (c.identity ? control<QAction>("opt2") : control<QAction>("opt1"))->trigger();
        m_window->SearchEngToIndo(c.word);
        EXPECT_EQ(words(control<QTreeView>("lstView")), c.expected);
    }
    EXPECT_TRUE(m_messages->shown.empty());
}

TEST_F(LookupTest, RowsAreNumberedFromOneAndHoldTrimmedMeaningAndKey)
{
    m_window->SearchEngToIndo(QStringLiteral("book"));
    const auto rows = listed(control<QTreeView>("lstView"));
    // "book" in any part gives six rows, numbered 1 to 6 in list order whatever their keys.
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0], (Row {"1", "book", "buku", "1"}));
    EXPECT_EQ(rows[1], (Row {"2", "Book", "Buku (judul)", "2"}));
    // Key 9 has no meaning, which is listed as empty text rather than skipped.
    EXPECT_EQ(rows[4], (Row {"5", "nullbook", "", "9"}));
    EXPECT_EQ(rows[5], (Row {"6", "textbook", "buku pelajaran", "5"}));
    // The meaning and key columns stay in the model but are hidden from the user.
    EXPECT_TRUE(control<QTreeView>("lstView")->isColumnHidden(2));
    EXPECT_TRUE(control<QTreeView>("lstView")->isColumnHidden(3));
}

TEST_F(LookupTest, AnEmptyWordAsksForOneAndLeavesTheList)
{
    m_window->SearchEngToIndo(QStringLiteral("book"));
    // An empty word is refused with a prompt before any query runs, so the six "book" rows from
    // the first lookup stay listed.
    m_window->SearchEngToIndo(QString());
    ASSERT_EQ(m_messages->shown.size(), 1u);
    EXPECT_EQ(m_messages->shown[0], (qel::MessageRequest {"Please enter word you wish to translate!",
                                                          qel::MsgButtons::OkOnly, qel::MsgIcon::None, "qelDictionary"}));
    EXPECT_EQ(rowCount(control<QTreeView>("lstView")), 6);
}

TEST_F(LookupTest, NoMatchEmptiesTheListButKeepsTheChosenEntry)
{
    m_window->SearchEngToIndo(QStringLiteral("house"));
    // The window must be shown so that the mouse click on the list's viewport reaches a laid-out
    // row.
    m_window->show();
    clickRow(control<QTreeView>("lstView"), 0);
    // A lookup with no match empties the list, but the word and meaning boxes keep the entry
    // picked from the earlier list.
    m_window->SearchEngToIndo(QStringLiteral("zzz"));
    EXPECT_EQ(rowCount(control<QTreeView>("lstView")), 0);
    EXPECT_EQ(control<QPlainTextEdit>("txtWord")->toPlainText(), QStringLiteral("house"));
    EXPECT_EQ(control<QPlainTextEdit>("txtMeaning")->toPlainText(), QStringLiteral("rumah"));
}

TEST_F(LookupTest, ClickingARowShowsItsWordMeaningAndKey)
{
    std::vector<FixtureRow> many;
    // Thirty words zero-padded to two digits sort as word01 to word30, so position 9 is word10
    // with key 100 + 10 = 110 and meaning "arti 10".
    for (int i = 1; i <= 30; ++i)
        many.push_back({100 + i, QStringLiteral("word%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("arti %1").arg(i)});
    // The loaded window is destroyed before the file under it is replaced; the new load then reads
    // the thirty-row file.
    m_window.reset();
    QFile::remove(m_folder.filePath(QStringLiteral("qeldata.qel")));
    writeWordDatabase(m_folder.path(), many, {});
    ASSERT_EQ(loadWindow(), frmQuorvendal::LoadResult::Continue);
    m_window->show();
    // The list sits on TabControl1's first page, which must be current for the click to reach it.
    control<QTabWidget>("TabControl1")->setCurrentIndex(0);
    m_window->SearchEngToIndo(QStringLiteral("word"));
    clickRow(control<QTreeView>("lstView"), 9);
    EXPECT_EQ(control<QPlainTextEdit>("txtWord")->toPlainText(), QStringLiteral("word10"));
    EXPECT_EQ(control<QPlainTextEdit>("txtMeaning")->toPlainText(), QStringLiteral("arti 10"));
    EXPECT_EQ(control<QLineEdit>("gintIdItem")->text(), QStringLiteral("110"));
}

TEST_F(LookupTest, ARowChosenWithTheKeysShowsItsEntryAndIsNamedByItsWord)
{
    m_window->show();
    m_window->activateWindow();
    // Key presses only reach the list while its window is active and the list holds the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    m_window->SearchEngToIndo(QStringLiteral("book"));
    auto *list = control<QTreeView>("lstView");
    list->setFocus(Qt::TabFocusReason);
    // Each step starts from the row the previous one left: Home goes to row 1, Down to row 2, End
    // to row 6, and Up to row 5, which has an empty meaning. PageUp and PageDown then reach the
    // two ends of the six-row list.
    const struct
    {
        Qt::Key key;
        const char *word;
        const char *meaning;
        const char *id;
    } steps[] = {
        {Qt::Key_Home, "book", "buku", "1"},
        {Qt::Key_Down, "Book", "Buku (judul)", "2"},
        {Qt::Key_End, "textbook", "buku pelajaran", "5"},
        {Qt::Key_Up, "nullbook", "", "9"},
        {Qt::Key_PageUp, "book", "buku", "1"},
        {Qt::Key_PageDown, "textbook", "buku pelajaran", "5"},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(QKeySequence(step.key).toString().toStdString());
        QTest::keyClick(list, step.key);
        EXPECT_EQ(control<QPlainTextEdit>("txtWord")->toPlainText(), QString::fromUtf8(step.word));
        EXPECT_EQ(control<QPlainTextEdit>("txtMeaning")->toPlainText(), QString::fromUtf8(step.meaning));
        EXPECT_EQ(control<QLineEdit>("gintIdItem")->text(), QString::fromUtf8(step.id));
        // The list's focused accessible child is its current row; its name must be the word, so
        // assistive tools announce the entry the keys just chose.
        QAccessibleInterface *focused = QAccessible::queryAccessibleInterface(list)->focusChild();
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused->text(QAccessible::Name), QString::fromUtf8(step.word));
    }
}

TEST_F(LookupTest, SwitchingDirectionSetsMenusButtonsAndBoxesButKeepsTheList)
{
    m_window->SearchEngToIndo(QStringLiteral("book"));
    control<QLineEdit>("txtSearch")->setText(QStringLiteral("book"));
    control<QPlainTextEdit>("txtMeaning")->setPlainText(QStringLiteral("buku"));

    struct State
    {
        QAction *item;
        bool english;
        const char *wordBox;
    };
    // Indonesia is chosen twice, to show that choosing the direction already checked still clears
    // the boxes.
    const State states[] = {{control<QAction>("mnuIndonesia"), false, "Indonesia - English"},
        {control<QAction>("mnuIndonesia"), false, "Indonesia - English"},
        {control<QAction>("mnuEnglish"), true, "English - Indonesia"}};
    for (const State &state : states) {
        SCOPED_TRACE(state.wordBox);
        // The search box is filled again on each pass, so every switch has typed text to clear.
        control<QLineEdit>("txtSearch")->setText(QStringLiteral("typed"));
        state.item->trigger();
        EXPECT_EQ(control<QAction>("mnuEnglish")->isChecked(), state.english);
        EXPECT_EQ(control<QAction>("mnuIndonesia")->isChecked(), !state.english);
        EXPECT_EQ(control<qelButton>("cmdSpeech")->Enabled(), state.english);
        EXPECT_EQ(control<qelButton>("qelButton40")->isVisibleTo(m_window.get()), state.english);
        EXPECT_EQ(control<qelButton>("cmdSearch2")->isVisibleTo(m_window.get()), !state.english);
        EXPECT_EQ(control<QPlainTextEdit>("txtWord")->toPlainText(), QString::fromLatin1(state.wordBox));
        EXPECT_TRUE(control<QPlainTextEdit>("txtMeaning")->toPlainText().isEmpty());
        EXPECT_TRUE(control<QLineEdit>("txtSearch")->text().isEmpty());
        // Switching clears the boxes but leaves the six rows of the earlier lookup listed.
        EXPECT_EQ(rowCount(control<QTreeView>("lstView")), 6);
    }
}

TEST_F(LookupTest, EnterFollowsTheCheckedDirectionWhicheverButtonIsVisible)
{
    control<QAction>("mnuIndonesia")->trigger();
    // The English button is forced visible while Indonesian is checked, so Return has to follow
    // the checked action and not whichever button happens to show.
    control<qelButton>("qelButton40")->setVisible(true);
    control<qelButton>("cmdSearch2")->setVisible(false);
    control<QLineEdit>("txtSearch")->setText(QStringLiteral("buku"));
    QTest::keyClick(control<QLineEdit>("txtSearch"), Qt::Key_Return);
    EXPECT_EQ(words(control<QTreeView>("lstView")), (std::vector<QString> {"buku"}));

    control<QAction>("mnuEnglish")->trigger();
    control<QLineEdit>("txtSearch")->setText(QStringLiteral("house"));
    // Key_Enter is the keypad key; it must search just as Return does.
    QTest::keyClick(control<QLineEdit>("txtSearch"), Qt::Key_Enter);
    EXPECT_EQ(words(control<QTreeView>("lstView")), (std::vector<QString> {"house"}));
}

TEST_F(LookupTest, TheSearchButtonsLookUpTheirOwnDirection)
{
    control<QLineEdit>("txtSearch")->setText(QStringLiteral("rumah"));
    control<QAction>("mnuIndonesia")->trigger();
    // Switching direction cleared the search box, so the word is typed again before the Indonesian
    // button is clicked.
    control<QLineEdit>("txtSearch")->setText(QStringLiteral("rumah"));
    emit control<qelButton>("cmdSearch2")->Click();
    EXPECT_EQ(words(control<QTreeView>("lstView")), (std::vector<QString> {"rumah"}));
    // the English lookup lists nothing while the Indonesian direction is checked
    emit control<qelButton>("qelButton40")->Click();
    EXPECT_EQ(rowCount(control<QTreeView>("lstView")), 0);
}

TEST_F(LookupTest, CopyPutsTheMeaningOnTheClipboard)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("old"));
    control<QPlainTextEdit>("txtMeaning")->setPlainText(QStringLiteral("buku, kitab"));
    emit control<qelButton>("qelButton41")->Click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("buku, kitab"));
    control<QPlainTextEdit>("txtMeaning")->clear();
    emit control<qelButton>("qelButton41")->Click();
    // An empty meaning box still overwrites the clipboard, leaving empty text rather than the
    // meaning copied before.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString());
}

TEST_F(LookupTest, SpeakSaysTheWordBoxWithTheSpeakFlags)
{
    // The first click speaks whatever the word box holds after load, which is the direction
    // caption, with the same flags value as the later click.
    emit control<qelButton>("cmdSpeech")->Click();
    control<QPlainTextEdit>("txtWord")->setPlainText(QStringLiteral("book"));
    emit control<qelButton>("cmdSpeech")->Click();
    // Only the Speak calls among the voice's recorded calls are compared, so other calls it
    // records don't matter here.
    EXPECT_EQ(m_voice->calls.filter(QRegularExpression(QStringLiteral("^Speak\\("))),
              QStringList({QStringLiteral("Speak(English - Indonesia, 11)"), QStringLiteral("Speak(book, 11)")}));
}

TEST_F(LookupTest, WithoutAVoiceSpeakDoesNothing)
{
    // With the voice service removed, the button must do nothing and show no message.
    m_services->voice.reset();
    emit control<qelButton>("cmdSpeech")->Click();
    EXPECT_TRUE(m_messages->shown.empty());
}

namespace {

// A word database whose English table spans many pages, with the pages in the middle of the file overwritten,
// as a failing disc or a torn copy leaves it: the schema on the first pages still reads.
void writeDamagedDatabase(const QString &folder)
{
    // 3000 long rows spread the English table over many pages, while the Indonesian table holds a
    // single row.
    std::vector<FixtureRow> many;
    for (int i = 1; i <= 3000; ++i)
        many.push_back({i, QStringLiteral("a%1").arg(i, 5, 10, QLatin1Char('0')),
            QStringLiteral("arti kata nomor %1 dengan keterangan yang agak panjang").arg(i)});
    writeWordDatabase(folder, many, {{1, "buku", "book"}});
    QFile file(folder + QStringLiteral("/qeldata.qel"));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    constexpr qint64 PageSize = 4096;
    // The first ten and the last ten pages are kept: the schema at the front still reads, so
    // loading succeeds and only a query that walks the overwritten pages fails. With 60 pages, for
    // example, pages 10 to 49 are overwritten.
    const qint64 pages = file.size() / PageSize;
    ASSERT_GT(pages, 20);
    ASSERT_TRUE(file.seek(10 * PageSize));
    // Writes pages - 20 pages of one filler byte from page 10 on; since pages is over 20, the
    // write ends ten pages before the end of the file.
    file.write(QByteArray((pages - 20) * PageSize, '\xA5'));
}

} // namespace

TEST_F(MainWindowTest, ALookupInADamagedDatabaseIsReportedNotListedEmpty)
{
    writeDamagedDatabase(m_folder.path());
    ASSERT_EQ(loadWindow(), frmQuorvendal::LoadResult::Continue);
    ASSERT_TRUE(m_messages->shown.empty());

    // "a" occurs in every English word, so this lookup must scan through the damaged pages.
    m_window->SearchEngToIndo(QStringLiteral("a"));

    // The rows read before the failure are not listed; the list is emptied instead, and a single
    // critical message carries SQLite's "malformed" error and the file's path.
    EXPECT_EQ(rowCount(control<QTreeView>("lstView")), 0);
    ASSERT_EQ(m_messages->shown.size(), 1u);
    const qel::MessageRequest &shown = m_messages->shown[0];
    EXPECT_TRUE(shown.prompt.contains(QStringLiteral("malformed"))) << qPrintable(shown.prompt);
    EXPECT_TRUE(shown.prompt.contains(m_folder.filePath(QStringLiteral("qeldata.qel")))) << qPrintable(shown.prompt);
    EXPECT_EQ(shown.title, QStringLiteral("qelDictionary"));
    EXPECT_EQ(shown.icon, qel::MsgIcon::Critical);
    EXPECT_EQ(shown.buttons, qel::MsgButtons::OkOnly);

    // the undamaged table still answers
    control<QAction>("mnuIndonesia")->trigger();
    m_window->SearchIndoToEng(QStringLiteral("buku"));
    EXPECT_EQ(rowCount(control<QTreeView>("lstView")), 1);
    // The successful Indonesian lookup adds no further message.
    EXPECT_EQ(m_messages->shown.size(), 1u);
}

namespace {

// The rows a plain reading of the table gives for the pattern: every value as text, blanks trimmed, in the
// lookup's order.
std::vector<Row> readPlainly(const QString &file, const QString &table, const QString &pattern)
{
    std::vector<Row> rows;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("plain-reader"));
        db.setDatabaseName(file);
        if (!db.open())
            return rows;
        QSqlQuery query(db);
        // Only the pattern is bound, as a table name cannot be a parameter. Ordering by word and
        // then by key is the order the lookup must keep.
        query.prepare(
            QStringLiteral("SELECT ID, Istilah, IstilahDesc FROM %1 WHERE Istilah LIKE ? ORDER BY Istilah, ID")
                .arg(table));
        query.addBindValue(pattern);
        query.exec();
        while (query.next()) {
            const auto text = [&query](int field) { return qel::Trim(query.value(field).toString()); };
            // Rows are numbered from their running count, as the list numbers them, and the
            // columns are placed as word, meaning, key.
            rows.push_back({QString::number(rows.size() + 1), text(1), text(2), text(0)});
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("plain-reader"));
    return rows;
}

} // namespace

TEST_F(MainWindowTest, AFullListHoldsEveryMatchInOrderAsAPlainReadingOfTheTableDoes)
{
    // words and meanings beyond Latin-1 and outside the basic plane, padded with blanks, some meanings missing
    std::vector<FixtureRow> many;
    for (int i = 1; i <= 2500; ++i) {
        // Worked through for i = 7: 7 % 7 is 0, so it gets the two-blank prefix, 7 % 97 gives
        // "07", and 7 % 3 is 1, giving "é", so the word is "  kata07 é". Every third word instead
        // ends with the four-byte character outside the basic plane.
        const QString word = QStringLiteral("%1kata%2 %3")
                                 .arg(i % 7 ? QString() : QStringLiteral("  "))
                                 .arg(i % 97, 2, 10, QLatin1Char('0'))
                                 .arg(QString::fromUtf8(i % 3 ? "é" : "\xF0\x9F\x93\x96"));
        std::optional<QString> meaning;
        // Every eleventh row has no meaning at all.
        if (i % 11)
            meaning = QStringLiteral(" arti %1 \u00e0 la ligne ").arg(i);
        // The keys are i * 3, so a row's key never doubles as its list number.
        many.push_back({i * 3, word, meaning});
    }
    writeWordDatabase(m_folder.path(), many, {{1, "buku", "book"}});
    ASSERT_EQ(loadWindow(), frmQuorvendal::LoadResult::Continue);
    const QString file = m_folder.filePath(QStringLiteral("qeldata.qel"));

    // Every word contains the "a" of "kata", so the pattern must return all 2500 rows, and the
    // list must equal them row for row.
    const auto expected = readPlainly(file, QStringLiteral("EngToIndo"), QStringLiteral("%a%"));
    ASSERT_EQ(expected.size(), many.size());
    m_window->SearchEngToIndo(QStringLiteral("a"));
    EXPECT_EQ(listed(control<QTreeView>("lstView")), expected);

    // a shorter list after it leaves nothing of the longer one behind
    m_window->SearchEngToIndo(QStringLiteral("kata05"));
    EXPECT_EQ(listed(control<QTreeView>("lstView")),
        readPlainly(file, QStringLiteral("EngToIndo"), QStringLiteral("%kata05%")));
    EXPECT_TRUE(m_messages->shown.empty());
}

TEST_F(MainWindowTest, ValuesStoredAsOtherTypesAreListedAsTheirText)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("typed-writer"));
        db.setDatabaseName(m_folder.filePath(QStringLiteral("qeldata.qel")));
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        // ID and IstilahDesc have no declared type, so each value keeps its own storage class:
        // text, integer, real, blob or NULL.
        for (const char *statement : {"CREATE TABLE EngToIndo (ID, Istilah TEXT COLLATE NOCASE, IstilahDesc)",
                 "CREATE TABLE IndoToEng (ID, Istilah TEXT COLLATE NOCASE, IstilahDesc)",
                 "INSERT INTO EngToIndo VALUES (' 7 ', 'book', 2.5)",
                 "INSERT INTO EngToIndo VALUES (-12, 'booklet', 40)",
                 "INSERT INTO EngToIndo VALUES (3.5, 'bookmark', X'41')",
                 "INSERT INTO EngToIndo VALUES (NULL, 'books', NULL)"})
            ASSERT_TRUE(query.exec(QString::fromLatin1(statement))) << statement;
    }
    QSqlDatabase::removeDatabase(QStringLiteral("typed-writer"));
    ASSERT_EQ(loadWindow(), frmQuorvendal::LoadResult::Continue);

    m_window->SearchEngToIndo(QStringLiteral("book"));
    // Each value is listed as its text: ' 7 ' trimmed to "7", the real 2.5 as "2.5", the one-byte
    // blob as its byte read as text, and NULL as empty.
    const std::vector<Row> expected {
        {"1", "book", "2.5", "7"},
        {"2", "booklet", "40", "-12"},
        {"3", "bookmark", "A", "3.5"},
        {"4", "books", "", ""},
    };
    EXPECT_EQ(listed(control<QTreeView>("lstView")), expected);
    EXPECT_EQ(listed(control<QTreeView>("lstView")),
        readPlainly(
            m_folder.filePath(QStringLiteral("qeldata.qel")), QStringLiteral("EngToIndo"), QStringLiteral("%book%")));
}

TEST(WordDatabase, EachLookupRunsOnTheDatabaseOpenAtItsTime)
{
    QTemporaryDir first;
    QTemporaryDir second;
    writeWordDatabase(first.path(), {{1, "book", "buku"}, {2, "bookcase", "rak buku"}}, {{1, "buku", "book"}});
    writeWordDatabase(second.path(), {{5, "notebook", "buku catatan"}}, {{7, "kata", "word"}});
    // Turns each row into "key word"; a failed Result gives an empty list.
    const auto words = [](const qel::Result<WordRows> &rows) {
        std::vector<QString> found;
        for (qsizetype i = 0; rows && i < rows->size(); ++i)
            found.push_back(rows->id(i) + u' ' + rows->word(i));
        return found;
    };

    WordDatabase database;
    // Searching before any file is connected returns a failed Result.
    EXPECT_FALSE(database.search(WordTable::EngToIndo, QStringLiteral("%book%")));
    // ConnectDatabase returns false when the file opens, which is why success is asserted false
    // here and failure is expected true below.
    ASSERT_FALSE(database.ConnectDatabase(first.filePath(QStringLiteral("qeldata.qel"))));
    EXPECT_EQ(words(database.search(WordTable::EngToIndo, QStringLiteral("%book%"))),
        (std::vector<QString> {QStringLiteral("1 book"), QStringLiteral("2 bookcase")}));
    // the same prepared lookup with another pattern, and the other table's own
    EXPECT_EQ(words(database.search(WordTable::EngToIndo, QStringLiteral("bookcase"))),
        std::vector<QString> {QStringLiteral("2 bookcase")});
    EXPECT_EQ(words(database.search(WordTable::IndoToEng, QStringLiteral("%u%"))),
        std::vector<QString> {QStringLiteral("1 buku")});

    // another file: its rows, not those of the lookups prepared on the first
    ASSERT_FALSE(database.ConnectDatabase(second.filePath(QStringLiteral("qeldata.qel"))));
    EXPECT_EQ(words(database.search(WordTable::EngToIndo, QStringLiteral("%book%"))),
        std::vector<QString> {QStringLiteral("5 notebook")});
    EXPECT_EQ(words(database.search(WordTable::IndoToEng, QStringLiteral("%a%"))),
        std::vector<QString> {QStringLiteral("7 kata")});

    // a file that cannot be opened keeps the one open before
    EXPECT_TRUE(database.ConnectDatabase(first.filePath(QStringLiteral("missing.qel"))));
    // After the failed connect, the second file still answers.
    EXPECT_EQ(words(database.search(WordTable::EngToIndo, QStringLiteral("%book%"))),
        std::vector<QString> {QStringLiteral("5 notebook")});
}

TEST_F(MainWindowTest, TheSameLookupAfterAFailureIsReportedAgainAndTheOtherTableStillAnswers)
{
    writeDamagedDatabase(m_folder.path());
    ASSERT_EQ(loadWindow(), frmQuorvendal::LoadResult::Continue);

    // The same failing lookup is run twice, and each run must show its own message rather than
    // going silent after the first.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        m_window->SearchEngToIndo(QStringLiteral("a"));
        EXPECT_EQ(rowCount(control<QTreeView>("lstView")), 0);
        EXPECT_EQ(m_messages->shown.size(), static_cast<std::size_t>(attempt));
    }
    control<QAction>("mnuIndonesia")->trigger();
    m_window->SearchIndoToEng(QStringLiteral("buku"));
    EXPECT_EQ(words(control<QTreeView>("lstView")), std::vector<QString> {QStringLiteral("buku")});
    // The successful Indonesian lookup shows no third message.
    EXPECT_EQ(m_messages->shown.size(), 2u);
}
