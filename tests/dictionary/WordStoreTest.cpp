/*
 * Tests WordStore against the fixture list of nine entries with keys 1 to 9. The fixture opens a
 * store on a fresh TempWordList before each test. Every check of what was written reads the file
 * through TempWordList's own connection rather than through the store. The cases cover list
 * filtering and order, exact round trips of quotes and patterns, key assignment, failures on
 * missing rows or tables, durability after a killed process, open failures and QuoteSql.
 */
#include "dictionary/WordStore.h"

#include "dictionary/Module1.h"
#include "tests/dictionary/TempWordList.h"

#include <QFile>
#include <csignal>
#include <gtest/gtest.h>

using namespace diveviveve;
using namespace diveviveve::testing;

namespace {

class WordStoreTest : public ::testing::Test
{
protected:
    // A new TempWordList is built for each test object, so writes in one test never reach another.
    void SetUp() override
    {
        ASSERT_TRUE(m_list.isValid()) << m_list.error().toStdString();
        auto store = WordStore::open(m_list.path());
        ASSERT_TRUE(store) << store.error().description.toStdString();
        m_store = std::move(*store);
    }

    // Turns a list result into keys in list order. An entry without a key shows as -1, and a
    // failed list records a non-fatal failure and yields no keys.
    std::vector<qint64> keysFor(const QString &filter) const
    {
        const auto entries = m_store->list(filter);
        EXPECT_TRUE(entries) << entries.error().description.toStdString();
        std::vector<qint64> keys;
        if (entries) {
            for (const WordEntry &entry : *entries)
                keys.push_back(entry.id.value_or(-1));
        }
        return keys;
    }

    TempWordList m_list;
    std::unique_ptr<WordStore> m_store;
};

} // namespace

TEST_F(WordStoreTest, ListFindsTheWordsContainingTheFilter)
{
    // The filter is a case-insensitive substring in which % and _ still act as wildcards, while
    // quotes match literally. For example, "a%e" finds Apel under key 2 and "r_m" finds rumah
    // under key 1.
    const struct
    {
        const char *name;
        QString filter;
        std::vector<qint64> keys;
    } cases[] = {
        // case-insensitive order, NULL first, blanks before letters, equal words by key
        {"empty lists all", QString(), {8, 7, 3, 2, 5, 4, 6, 1, 9}},
        {"part of a word", QStringLiteral("ebr"), {9}},
        {"case is ignored", QStringLiteral("APEL"), {2}},
        {"a quote", QStringLiteral("m'a"), {4}},
        {"a lone quote", QStringLiteral("'"), {4}},
        {"nothing matches", QStringLiteral("zzz"), {}},
        {"percent is a wildcard", QStringLiteral("a%e"), {2}},
        {"underscore is a wildcard", QStringLiteral("r_m"), {1}},
        {"a statement in the filter", QStringLiteral("'; DROP TABLE EngToMalay; --"), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(keysFor(c.filter), c.keys);
    }
    // The statement-like filter dropped nothing: all nine rows remain.
    EXPECT_EQ(m_list.rows().size(), 9u);
}

TEST_F(WordStoreTest, AnEqualWordListsInKeyOrder)
{
    // The new AIR gets key 10. Since it equals air when case is ignored, it lists after key 3.
    ASSERT_TRUE(m_store->insert(QStringLiteral("AIR"), QStringLiteral("agua (otra)")));
    const auto keys = keysFor(QStringLiteral("air"));
    EXPECT_EQ(keys, (std::vector<qint64> {3, 10}));
}

TEST_F(WordStoreTest, ARowOfNullsListsWithNullTexts)
{
    const auto entries = m_store->list(QString());
    ASSERT_TRUE(entries);
    // Key 8 is the row whose word and meaning are both NULL. Both must stay null and not turn into
    // empty strings.
    const auto nullRow = std::find_if(entries->begin(), entries->end(), [](const WordEntry &e) { return e.id == 8; });
    ASSERT_NE(nullRow, entries->end());
    EXPECT_TRUE(nullRow->word.isNull());
    EXPECT_TRUE(nullRow->meaning.isNull());
}

TEST_F(WordStoreTest, TextsWithQuotesAndPatternsRoundTripExactly)
{
    const QString word = QStringLiteral("O'Neil's \"kata\" 100%_x");
    const QString meaning = QStringLiteral("it''s'; DROP TABLE EngToMalay; --\n  dos líneas  ");
    const auto key = m_store->insert(word, meaning);
    ASSERT_TRUE(key) << key.error().description.toStdString();
    // Read back on a separate connection, both texts must match exactly, with no trimming and no
    // doubled quotes left in them.
    EXPECT_EQ(m_list.rows().at(*key), (StoredRow {word, meaning}));

    const QString changedWord = QStringLiteral("  ' '' '''  ");
    const QString changedMeaning = QStringLiteral("\\' OR 1=1 --");
    // update and remove return an empty value on success. Key 1 staying as it was shows that the
    // change reached only one row.
    ASSERT_FALSE(m_store->update(*key, changedWord, changedMeaning));
    const StoredRows rows = m_list.rows();
    EXPECT_EQ(rows.at(*key), (StoredRow {changedWord, changedMeaning}));
    EXPECT_EQ(rows.at(1), (StoredRow {QStringLiteral("rumah"), QStringLiteral("casa")}));

    ASSERT_FALSE(m_store->remove(*key));
    EXPECT_EQ(m_list.rows().count(*key), 0u);
    // After the removal, the table is back to its original nine rows.
    EXPECT_EQ(m_list.rows().size(), 9u);
}

TEST_F(WordStoreTest, ADeletedHighestKeyIsNeverHandedOutAgain)
{
    // With key 9 gone, taking the highest remaining key plus one would give 9 again, so the new
    // key must be above 9.
    ASSERT_FALSE(m_store->remove(9));
    const auto key = m_store->insert(QStringLiteral("kuda"), QStringLiteral("caballo"));
    ASSERT_TRUE(key);
    EXPECT_GT(*key, 9);
}

TEST_F(WordStoreTest, UpdatingAKeyThatIsGoneFailsAndChangesNothing)
{
    const StoredRows before = m_list.rows();
    // Key 42 does not exist, so the update must return an error with a description and change no
    // row.
    const auto failed = m_store->update(42, QStringLiteral("x"), QStringLiteral("y"));
    ASSERT_TRUE(failed);
    EXPECT_FALSE(failed->description.isEmpty());
    EXPECT_EQ(m_list.rows(), before);
}

TEST_F(WordStoreTest, WritesFailWithTheDriversTextWhenTheTableIsGone)
{
    // The table is dropped on another connection while the store stays open. Every later write and
    // the list must then fail, and the insert's error must name the table.
    ASSERT_EQ(m_list.exec(QStringLiteral("DROP TABLE EngToMalay")), QString());
    const auto inserted = m_store->insert(QStringLiteral("a"), QStringLiteral("b"));
    ASSERT_FALSE(inserted);
    EXPECT_TRUE(inserted.error().description.contains(QStringLiteral("EngToMalay")))
        << inserted.error().description.toStdString();
    EXPECT_TRUE(m_store->update(1, QStringLiteral("a"), QStringLiteral("b")));
    EXPECT_TRUE(m_store->remove(1));
    EXPECT_FALSE(m_store->list(QString()));
}

TEST_F(WordStoreTest, AnEntryReportedSavedIsOnDiskForAFreshConnection)
{
    const auto key = m_store->insert(QStringLiteral("kucing"), QStringLiteral("gato"));
    ASSERT_TRUE(key);
    EXPECT_EQ(m_list.rows().at(*key), (StoredRow {QStringLiteral("kucing"), QStringLiteral("gato")}));
}

TEST_F(WordStoreTest, AKilledProcessLosesNoEntryItReportedSaved)
{
    // The fast style forks the process without running it again, so the child starts with the
    // parent's state and opens its own store on the same path.
    GTEST_FLAG_SET(death_test_style, "fast");
    const QString path = m_list.path();
    // the child writes through its own store and is killed before anything is closed
    EXPECT_EXIT(
        {
            auto store = WordStore::open(path);
            if (!store || !(*store)->insert(QStringLiteral("kilat"), QStringLiteral("relámpago")))
                std::_Exit(1);
            std::raise(SIGKILL);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    // SIGKILL runs no destructor and closes nothing. Key 10, the first key after the nine fixture
    // rows, is therefore on disk only if insert had committed before it returned.
    EXPECT_EQ(m_list.rows().at(10), (StoredRow {QStringLiteral("kilat"), QStringLiteral("relámpago")}));
}

TEST(WordStoreOpen, AMissingFileFailsAndIsNotCreated)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("span.qel"));
    // Opening a path that does not exist must fail and must not create the file.
    const auto store = WordStore::open(path);
    ASSERT_FALSE(store);
    EXPECT_FALSE(QFile::exists(path));
}

TEST(WordStoreOpen, ADatabaseWithoutTheTableOrItsFieldsFails)
{
    const struct
    {
        const char *name;
        QString statement;
    } cases[] = {
        {"no table", QStringLiteral("CREATE TABLE Other (Id INTEGER)")},
        {"a field missing", QStringLiteral("CREATE TABLE EngToMalay (Id INTEGER PRIMARY KEY, Istilah TEXT)")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a database without EngToMalay, then adds a table that has either
        // the wrong name or a missing field.
        TempWordList list(QStringLiteral("span-empty-file.sql"));
        ASSERT_EQ(list.exec(c.statement), QString());
        const auto store = WordStore::open(list.path());
        ASSERT_FALSE(store);
        EXPECT_FALSE(store.error().description.isEmpty());
    }
}

TEST(QuoteSql, DoublesEverySingleQuote)
{
    // Only single quotes change, each one doubled. Semicolons and comment marks pass through, and
    // an empty string stays empty.
    const std::pair<QString, QString> cases[] = {
        {QString(), QString()},
        {QStringLiteral("buku"), QStringLiteral("buku")},
        {QStringLiteral("Jum'at"), QStringLiteral("Jum''at")},
        {QStringLiteral("''"), QStringLiteral("''''")},
        {QStringLiteral("'; DROP TABLE x; --"), QStringLiteral("''; DROP TABLE x; --")},
    };
    for (const auto &[in, out] : cases) {
        SCOPED_TRACE(in.toStdString());
        EXPECT_EQ(QuoteSql(in), out);
    }
}
