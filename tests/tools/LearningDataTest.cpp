/*
 * Checks the tools that turn source text into the learning programs' data. authoredQuotes keeps
 * only fortunes that carry an author line, and quoteFile lays quotes out as one byte file.
 * gameWords filters a word list, and writeWordList stores it as an SQLite table. clickWave builds
 * a short wave sound. Each test feeds a small input and compares the exact output.
 */
#include "tools/learningdata/LearningData.h"

#include "platform/core/TextCodec.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qel::tools;

TEST(LearningData, TakesOnlyFortunesThatNameAnAuthor)
{
    // Of the four records, "No author here." has no "--" line and is dropped. Mark Twain's record
    // shows that the text after the comma in the author line is cut off and that line breaks
    // become <br>. Euclid's shows that <, & and > are escaped as HTML.
    const QString fortunes = QStringLiteral(
        "Knowledge is power.\n\t\t-- Francis Bacon\n%\nNo author here.\n%\n"
        "Few things are harder to put up with\nthan a good example.\n\t\t-- Mark Twain, \"Pudd'nhead\"\n%\n"
        "1 < 2 & 3 > 2\n  -- Euclid\n%\n");
    const auto quotes = authoredQuotes(fortunes);
    ASSERT_EQ(quotes.size(), 3u);
    EXPECT_EQ(quotes[0], (AuthoredQuote {"Francis Bacon", "Knowledge is power."}));
    EXPECT_EQ(quotes[1],
              (AuthoredQuote {"Mark Twain", "Few things are harder to put up with<br>than a good example."}));
    EXPECT_EQ(quotes[2], (AuthoredQuote {"Euclid", "1 &lt; 2 &amp; 3 &gt; 2"}));
}

TEST(LearningData, WritesRecordsGroupedByAuthorEachFollowedByTheSeparator)
{
    // The expected bytes keep A's two records together and in input order before B, write é as the
    // single byte 0xE9, and leave out the C record entirely.
    const QByteArray file = quoteFile({{"A", "x"}, {"B", "y"}, {"A", QString::fromUtf8("caf\u00E9")},
                                       {"C", QString::fromUtf8("\u4E00")}});
    EXPECT_EQ(file, QByteArray("A<blockquote>x\r\n<##QUOTE##>A<blockquote>caf\xE9\r\n<##QUOTE##>"
                               "B<blockquote>y\r\n<##QUOTE##>"));
}

TEST(LearningData, BuildsAGapFreeWordListOfPlayableWords)
{
    // The comment line, "x-ray", "ox", the repeated "apple" and the over-long word are all left
    // out, and the words that stay come back upper-cased.
    const QStringList words = gameWords(QStringLiteral("# comment\napple Bridge\nx-ray ox\napple\nTOOLONGWORDHERE\n"));
    EXPECT_EQ(words, QStringList({"APPLE", "BRIDGE"}));

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("hang.qelapp"));
    const std::optional<QString> failure = writeWordList(path, words);
    // An empty optional means success; otherwise it holds the failure text, which the message
    // prints.
    ASSERT_FALSE(failure) << failure->toStdString();
    {
        // The inner block ends db and query before removeDatabase, since Qt warns when a
        // connection is removed while still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery query(QStringLiteral("SELECT WordId, Word FROM tblWordList ORDER BY WordId"), db);
        QStringList rows;
        while (query.next())
            rows.append(query.value(0).toString() + u'=' + query.value(1).toString());
        EXPECT_EQ(rows, QStringList({"1=APPLE", "2=BRIDGE"}));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
}

TEST(LearningData, TheClickIsAShortPlainWave)
{
    const QByteArray wave = clickWave();
    EXPECT_TRUE(wave.startsWith("RIFF"));
    EXPECT_EQ(wave.mid(8, 8), QByteArray("WAVEfmt "));
    EXPECT_LT(wave.size(), 2048);
    // Worked: 22050 * 30 / 1000 = 661 in integer arithmetic, times 2 is 1322, plus the 44-byte
    // header gives 1366 bytes.
    EXPECT_EQ(wave.size(), 44 + 2 * (22050 * 30 / 1000));
}
