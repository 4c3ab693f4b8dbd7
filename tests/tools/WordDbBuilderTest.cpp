/*
 * Checks the word database builder. parseEntry splits one dictionary entry into a headword, a part
 * of speech and its senses. shownText strips link, template and entity markup down to what a
 * reader sees. englishRows and indonesianRows turn entries into the rows of the two lookup tables,
 * and writeWordDatabase stores those rows in SQLite. One test also opens the already built
 * qeldata.qel and scans every row for leftover markup.
 */
#include "tools/worddb/DictdReader.h"
#include "tools/worddb/WordDbWriter.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qel::tools;

TEST(WordDbBuilder, ParsesAnEntryWithOneSenseAndSeveralGlosses)
{
    // Traced: the //…// pronunciations are skipped, and "<n>" gives the part of speech. The next
    // line's comma list gives the translations. The "2." and " 3." at line ends only introduce
    // glosses, so this stays one sense with two glosses.
    const DictEntry entry = parseEntry(QStringLiteral(
        "book //bu\u02d0k// //b\u028ak// <n>\nbuku, kitab 2.\ncollection of sheets of paper\n 3.\nmajor division of a "
        "published work\n"));
    EXPECT_EQ(entry.headword, QStringLiteral("book"));
    EXPECT_EQ(entry.partOfSpeech, QStringLiteral("n"));
    ASSERT_EQ(entry.senses.size(), 1u);
    EXPECT_EQ(entry.senses[0].translations, (QStringList {"buku", "kitab"}));
    EXPECT_EQ(entry.senses[0].glosses,
              (QStringList {"collection of sheets of paper", "major division of a published work"}));
}

TEST(WordDbBuilder, ParsesNumberedSensesAndPhrasesWithoutPronunciation)
{
    // Only a number at the start of a line opens a new sense. "2. berlari" starts the second
    // sense, while the "2." and " 3." at line ends still split the first sense's glosses.
    const DictEntry run = parseEntry(QStringLiteral(
        "run //\u0279\u028an// <v>\n1. menjalankan 2.\nto be in charge of\n 3.\nto execute a plan\n2. berlari\nto move "
        "quickly\n"));
    ASSERT_EQ(run.senses.size(), 2u);
    EXPECT_EQ(run.senses[0].translations, QStringList {"menjalankan"});
    EXPECT_EQ(run.senses[0].glosses, (QStringList {"to be in charge of", "to execute a plan"}));
    EXPECT_EQ(run.senses[1].translations, QStringList {"berlari"});

    // With no pronunciation, the headword runs up to the part of speech and keeps its inner space.
    const DictEntry phrase = parseEntry(QStringLiteral("a little <adv>\nsedikit\nsmall amount\n"));
    EXPECT_EQ(phrase.headword, QStringLiteral("a little"));
    EXPECT_EQ(phrase.partOfSpeech, QStringLiteral("adv"));
}

TEST(WordDbBuilder, LinksOfTheDictionaryBecomeTheTextTheyShow)
{
    // In [[kemudi|mengemudi(kan)]] the part after the bar is the shown text, so "kemudi" is
    // dropped. A bare [[x]] keeps x.
    const DictEntry drive = parseEntry(QStringLiteral(
        "drive //d\u0279a\u026av// <v>\n1. [[kemudi|mengemudi(kan)]], mengendalikan\n2. mengemudi\nto operate (a "
        "vehicle)\n"));
    ASSERT_EQ(drive.senses.size(), 2u);
    EXPECT_EQ(drive.senses[0].translations, (QStringList {"mengemudi(kan)", "mengendalikan"}));

    const DictEntry brother = parseEntry(
        QStringLiteral("brother <n>\nabang, saudara, [[adik laki-laki]], [[kakak laki-laki]]\nmale sibling\n"));
    ASSERT_EQ(brother.senses.size(), 1u);
    EXPECT_EQ(brother.senses[0].translations, (QStringList {"abang", "saudara", "adik laki-laki", "kakak laki-laki"}));

    const DictEntry truck = parseEntry(
        QStringLiteral("truck <n>\ntruk\nheavier motor vehicle; see also [[semi-trailer truck]] or pickup truck\n"));
    EXPECT_EQ(truck.senses[0].glosses,
        QStringList {QStringLiteral("heavier motor vehicle; see also semi-trailer truck or pickup truck")});

    // Link marks inside a word vanish without a gap ("WiFi-nya"), and an unclosed "[[" is dropped
    // while its text stays.
    const std::pair<const char *, const char *> texts[] = {
        {"apa sandi WiFi[[-nya]]?", "apa sandi WiFi-nya?"},
        {"[[suam-suam]] kuku", "suam-suam kuku"},
        {"a broken [[link", "a broken link"},
        {"plain", "plain"},
    };
    for (const auto &[text, shown] : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(shownText(QString::fromUtf8(text)), QString::fromUtf8(shown));
    }
    // the Indonesian rows are the shown words too
    const auto indonesian = indonesianRows({brother});
    // No Indonesian row may still hold a link mark after the rows are built.
    for (const WordRow &row : indonesian)
        EXPECT_FALSE(row.word.contains(u'[')) << row.word.toStdString();
}

TEST(WordDbBuilder, TemplatesAndEntitiesBecomeTheTextTheyShow)
{
    // The expected results show several rules. A stray "}}" goes together with the space before
    // it, and the repeated "the symbol &" prefix disappears. Templates leave only their displayed
    // word. {{gloss=only}} leaves nothing, and the double space that would follow is collapsed.
    // Named and numeric entities are decoded. Single braces, "@" and unknown &-words pass through
    // unchanged.
    const std::pair<const char *, const char *> texts[] = {
        // what the dictionary holds: a closing mark whose template lost its opening
        {"third-person singular, of unknown, irrelevant}} or non-binary gender",
            "third-person singular, of unknown, irrelevant or non-binary gender"},
        {"peace be upon you }}", "peace be upon you"},
        {"the four Hebrew letters }}, used as the ineffable name of God",
            "the four Hebrew letters, used as the ineffable name of God"},
        {"the symbol &the symbol &\"false\" (singing) voice in any human", "\"false\" (singing) voice in any human"},
        // the template forms of its source
        {"the four Hebrew letters {{lang|he|\u05D9\u05D4\u05D5\u05D4}}, used",
            "the four Hebrew letters \u05D9\u05D4\u05D5\u05D4, used"},
        {"a {{l|en|word|t=gloss}} here", "a word here"},
        {"{{q|{{l|en|nested}}}} one", "nested one"},
        {"named {{gloss=only}} gone", "named gone"},
        {"an opening {{ left", "an opening left"},
        {"&quot;false&quot; &amp; &#1497;&#x5D4;", "\"false\" & \u05D9\u05D4"},
        // what stays as it is
        {"name of the symbol @", "name of the symbol @"},
        {"either of the two characters: \u201C{\u201D and \u201C}\u201D",
            "either of the two characters: \u201C{\u201D and \u201C}\u201D"},
        {"R&D; fish & chips &c;", "R&D; fish & chips &c;"},
    };
    for (const auto &[text, shown] : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(shownText(QString::fromUtf8(text)).toStdString(), shown);
    }
    // The same stray "}}" inside a parsed entry comes out clean in the gloss and in both tables'
    // meaning text.
    const DictEntry they = parseEntry(QStringLiteral("they //\u00F0e\u026A// <pron>\n1. mereka\nthird-person plural "
                                                     "pronoun\n2. dia, ia\nthird-person singular, of unknown, "
                                                     "irrelevant}} or non-binary gender\n"));
    ASSERT_EQ(they.senses.size(), 2u);
    EXPECT_EQ(they.senses[1].glosses,
        QStringList {QStringLiteral("third-person singular, of unknown, irrelevant or non-binary gender")});
    for (const WordRow &row : englishRows({they}))
        EXPECT_FALSE(row.meaning.contains(QStringLiteral("}}"))) << row.meaning.toStdString();
    for (const WordRow &row : indonesianRows({they}))
        EXPECT_FALSE(row.meaning.contains(QStringLiteral("}}"))) << row.meaning.toStdString();
}

TEST(WordDbBuilder, TheBuiltDatabaseHoldsNoLinkTemplateOrEntityMarkup)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("built"));
    db.setDatabaseName(QStringLiteral(QEL_SUITE_DIR "/qeldata.qel"));
    // Read-only, so scanning the built file cannot change it.
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    ASSERT_TRUE(db.open());
    {
        // link and template marks, a template's parameters, an HTML entity, an entity spelled out
        static const QRegularExpression markup(QStringLiteral(
            "\\[\\[|\\]\\]|\\{\\{|\\}\\}|\\||&(#[0-9]+|#[xX][0-9a-fA-F]+|quot|amp|lt|gt|apos|nbsp);|the symbol &\\S"));
        // The "|" alternative in the pattern means a single bar anywhere in a word or a
        // description fails.
        for (const char *table : {"EngToIndo", "IndoToEng"}) {
            SCOPED_TRACE(table);
            QSqlQuery rows(db);
            ASSERT_TRUE(
                rows.exec(QStringLiteral("SELECT Istilah, IstilahDesc FROM %1").arg(QString::fromLatin1(table))));
            int count = 0;
            while (rows.next()) {
                ++count;
                for (int field = 0; field < 2; ++field) {
                    const QString text = rows.value(field).toString();
                    EXPECT_FALSE(text.contains(markup)) << text.toStdString();
                }
            }
            // An empty table would pass the markup check trivially, so each table must hold at
            // least one row.
            EXPECT_GT(count, 0);
        }
    }
    // The handle must be closed and reset before removeDatabase, or Qt reports the connection as
    // still in use.
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("built"));
}

TEST(WordDbBuilder, IndonesianRowsPointBackToTheirEnglishHeadwords)
{
    // Seed lines are tab-separated: headword, part of speech, comma-separated translations, gloss.
    // Lines starting with "#" are skipped.
    const std::vector<DictEntry> entries = readSeed(QStringLiteral(
        "# comment\nbook\tn\tbuku, kitab\tbound sheets\nbookcase\tn\tlemari buku\tfurniture\nnovel\tn\tbuku\tlong "
        "story\n"));
    ASSERT_EQ(entries.size(), 3u);
    const auto english = englishRows(entries);
    EXPECT_EQ(english[0].word, QStringLiteral("book"));
    // English meaning format: "(part of speech) translations — gloss".
    EXPECT_EQ(english[0].meaning, QStringLiteral("(n) buku, kitab \u2014 bound sheets"));

    // There is one Indonesian row per distinct translation. "buku" comes from both book and novel,
    // so its single row lists both sources, one per line. "lemari buku" stays one word, which
    // gives three rows.
    const auto indonesian = indonesianRows(entries);
    ASSERT_EQ(indonesian.size(), 3u);
    EXPECT_EQ(indonesian[0].word, QStringLiteral("buku"));
    EXPECT_EQ(indonesian[0].meaning,
              QStringLiteral("book (n) \u2014 bound sheets\nnovel (n) \u2014 long story"));
    EXPECT_EQ(indonesian[1].word, QStringLiteral("kitab"));
    EXPECT_EQ(indonesian[2].word, QStringLiteral("lemari buku"));
}

TEST(WordDbBuilder, WritesBothTablesReplacingAnOlderFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("qeldata.qel"));
    // A false result means the write succeeded.
    ASSERT_FALSE(writeWordDatabase(path, {{"old", "lama"}}, {}));
    // The second write replaces the older file, so "old" is gone and the count is 2. The lookup
    // finds 'BOOKCASE', so the headword is stored upper-cased, and its ID of 2 follows input
    // order.
    ASSERT_FALSE(writeWordDatabase(path, {{"book", "buku"}, {"Bookcase", "lemari"}}, {{"buku", "book"}}));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec(QStringLiteral("SELECT ID, Istilah FROM EngToIndo WHERE Istilah = 'BOOKCASE'")));
        ASSERT_TRUE(query.next());
        EXPECT_EQ(query.value(0).toInt(), 2);
        ASSERT_TRUE(query.exec(QStringLiteral("SELECT count(*) FROM EngToIndo")));
        ASSERT_TRUE(query.next());
        EXPECT_EQ(query.value(0).toInt(), 2);
        ASSERT_TRUE(query.exec(QStringLiteral("SELECT IstilahDesc FROM IndoToEng")));
        ASSERT_TRUE(query.next());
        EXPECT_EQ(query.value(0).toString(), QStringLiteral("book"));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
}
