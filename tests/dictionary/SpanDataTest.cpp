#include "platform/data/SqlConnection.h"
#include "tests/dictionary/TempWordList.h"
#include "tools/spanishdb/SpanDbWriter.h"
#include "tools/spanishdb/SpanishSeed.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qel;
using namespace qel::tools;

namespace {

QString shippedWordList()
{
    // The suite folder comes from QEL_SUITE_DIR, or from the built-in folder when that variable is
    // empty or unset.
    return diveviveve::testing::suiteFolder() + QStringLiteral("/simpleQEL/Spanish/span.qel");
}

} // namespace

TEST(ShippedSpanQel, HasTheWordListSchemaAndAtLeastAHundredFilledEntries)
{
    const auto connection = SqlConnection::open(shippedWordList(), OpenMode::ReadOnly);
    ASSERT_TRUE(connection) << connection.error().description.toStdString();
    QSqlQuery query((*connection)->database());

    // Each table_info row holds cid, name, type, notnull, default and pk. Columns 1, 2 and 5 give
    // strings such as "Id INTEGER 1", where the final 1 marks the primary key.
    ASSERT_TRUE(query.exec(QStringLiteral("PRAGMA table_info(EngToMalay)")));
    QStringList fields;
    while (query.next())
        fields << QStringLiteral("%1 %2 %3")
                      .arg(query.value(1).toString(), query.value(2).toString(), query.value(5).toString());
    EXPECT_EQ(fields, (QStringList {"Id INTEGER 1", "Istilah TEXT 0", "IstilahDesc TEXT 0"}));

    // AUTOINCREMENT shows only in the stored CREATE text and not in table_info, so it is checked
    // there.
    ASSERT_TRUE(query.exec(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'EngToMalay'")));
    ASSERT_TRUE(query.next());
    EXPECT_TRUE(query.value(0).toString().contains(QStringLiteral("AUTOINCREMENT")));

    // A row counts only when both texts are non-blank after trimming. Keys are unique, so min 1
    // and max equal to the count mean the filled rows hold keys 1 to n with no gap; for example,
    // 120 rows hold keys 1 to 120.
    ASSERT_TRUE(query.exec(QStringLiteral("SELECT count(*), count(DISTINCT Istilah), min(Id), max(Id) FROM EngToMalay "
                                          "WHERE trim(Istilah) <> '' AND trim(IstilahDesc) <> ''")));
    ASSERT_TRUE(query.next());
    const int filled = query.value(0).toInt();
    EXPECT_GE(filled, 100);
    EXPECT_EQ(query.value(1).toInt(), filled) << "a headword is listed twice";
    EXPECT_EQ(query.value(2).toInt(), 1);
    EXPECT_EQ(query.value(3).toInt(), filled);

    ASSERT_TRUE(query.exec(QStringLiteral("SELECT IstilahDesc FROM EngToMalay WHERE Istilah = 'matahari'")));
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toString(), QStringLiteral("sol"));
}

TEST(SpanishSeed, ReadsTabSeparatedPairsAndSkipsCommentsAndBlankLines)
{
    // The text mixes \r\n and \n endings and holds a comment, an empty line and a blank-only line.
    // Only two entries remain, and the meaning keeps its parenthesis and accent unchanged.
    const auto entries
        = readSpanishSeed(QStringLiteral("# comment\r\n\r\nrumah\tcasa\r\nJum'at\tviernes (grafía antigua)\n  \n"));
    ASSERT_TRUE(entries);
    EXPECT_EQ(*entries, (std::vector<SeedEntry> {{"rumah", "casa"}, {"Jum'at", "viernes (grafía antigua)"}}));
}

TEST(SpanishSeed, AMalformedLineFailsWithItsNumber)
{
    const std::pair<const char *, QString> cases[] = {
        {"no tab", QStringLiteral("rumah\tcasa\nkucing gato\n")},
        {"three fields", QStringLiteral("rumah\tcasa\nkucing\tgato\textra\n")},
        {"empty meaning", QStringLiteral("rumah\tcasa\nkucing\t \n")},
    };
    for (const auto &[name, text] : cases) {
        SCOPED_TRACE(name);
        const auto entries = readSpanishSeed(text);
        ASSERT_FALSE(entries);
        EXPECT_TRUE(entries.error().description.startsWith(QStringLiteral("line 2:")))
            << entries.error().description.toStdString();
    }
}

TEST(SpanDbWriter, ARebuildReplacesTheWholeFileWithKeysFromOne)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("span.qel"));
    // Both writes must report no error. The second write replaces the three-entry file: the result
    // has two rows keyed from 1 again, and the blanks around "  api " and " fuego" are kept as
    // given.
    ASSERT_FALSE(writeSpanDatabase(path, {{"rumah", "casa"}, {"kucing", "gato"}, {"anjing", "perro"}}));
    ASSERT_FALSE(writeSpanDatabase(path, {{"air", "agua"}, {"  api ", " fuego"}}));
    const auto connection = SqlConnection::open(path, OpenMode::ReadOnly);
    ASSERT_TRUE(connection);
    QSqlQuery query((*connection)->database());
    ASSERT_TRUE(query.exec(QStringLiteral("SELECT Id, Istilah, IstilahDesc FROM EngToMalay ORDER BY Id")));
    QStringList rows;
    while (query.next())
        rows << QStringLiteral("%1|%2|%3")
                    .arg(query.value(0).toString(), query.value(1).toString(), query.value(2).toString());
    EXPECT_EQ(rows, (QStringList {"1|air|agua", "2|  api | fuego"}));
    // No file with the .part suffix may remain beside the result after the write.
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".part")));
}
