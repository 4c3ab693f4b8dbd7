/*
 * Tests EnglishDefinitions::Lookup, which reads the letter file named after a word's first letter
 * from the Diveviveve folder under the given folder. It returns the first entry line that starts
 * with the word, followed by the lines after it. The tools that build these letter files from
 * WordNet data files are tested too: tools::WordNetDefinitions reads data and index files,
 * writeLetterFiles writes the letter files, and Lookup then searches them. The last test drives
 * the same search through the main window's text box, definition button and Return key.
 */
#include "translator/pages/EnglishDefinitions.h"

#include "controls/qelButton/qelButton.h"
#include "tests/translator/TranslatorFixture.h"
#include "tools/definitions/WordNetDefinitions.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

using namespace translator;
using namespace translator::test;

namespace {

// Writes folder/Diveviveve/<name> with CR LF line ends.
void writeLetterFile(const QString &folder, const QString &name, const QStringList &lines)
{
    // mkpath creates Diveviveve when it is missing and also succeeds when it already exists, so
    // several letter files can share one folder.
    QDir(folder).mkpath(QStringLiteral("Diveviveve"));
    QFile file(folder + QStringLiteral("/Diveviveve/") + name);
    // A failed assertion returns only from this helper; the calling test goes on and then fails on
    // its own checks.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    for (const QString &line : lines)
        file.write(line.toUtf8() + "\r\n");
}

// Returns count lines, each being prefix followed by 1 through count. A count of 0 or less gives
// an empty list.
QStringList numbered(const QString &prefix, int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines.append(prefix + QString::number(i));
    return lines;
}

} // namespace

TEST(EnglishDefinitionsLookup, FindsTheFirstEntryLineThatBeginsWithTheWordAndTheLinesAfterIt)
{
    struct Case
    {
        const char *name;
        QStringList file;
        QString word;
        QStringList expected;
    };
    // In the first case the matching entry is the fourth line and 30 lines follow it. Only 26 of
    // them are expected, so the result holds 27 lines. The three lines above it are passed over:
    // one starts with another word, one starts in lower case, and one has no full stop between its
    // parentheses.
    const QStringList after = numbered(QStringLiteral("line "), 30);
    const Case cases[] = {
        {"prefix match, then exactly 26 lines",
            QStringList {"Aardvark (n.) a burrowing mammal", "abandon (v.) an entry in lower case",
                "Abandon (v) no full stop inside. the parentheses", "Abandon (v. t.) To give up wholly."}
                + after,
            "aban", QStringList {"Abandon (v. t.) To give up wholly."} + after.mid(0, 26)},
        {"a word in mixed case and with blanks", {"Abandon (v. t.) To give up.", "more"}, "  ABAN ",
            {"Abandon (v. t.) To give up.", "more"}},
        {"a match near the end shows the lines up to the end, none twice",
            {"Aardvark (n.) a", "Abandon (v.) b", "tail 1", "tail 2"}, "aban", {"Abandon (v.) b", "tail 1", "tail 2"}},
        {"blank lines and later entries after the match are shown, trimmed",
            {"  Abandon (v.) b  ", "", "   ", "Abase (v.) c "}, "aban", {"Abandon (v.) b", "", "", "Abase (v.) c"}},
        {"a blank line before the match ends the search", {"Aardvark (n.) a", "  ", "Abandon (v.) b"}, "aban", {}},
        {"a blank first line ends the search", {"", "Abandon (v.) b"}, "aban", {}},
        {"an entry line in lower case never matches", {"abandon (v.) b"}, "aban", {}},
        {"no full stop between the parentheses never matches", {"Abandon (verb) b. c"}, "aban", {}},
        {"no match before the end", {"Aardvark (n.) a", "Abase (v.) b"}, "aban", {}},
    };
    // Each case gets its own temporary folder, so only its own a.txt is searched.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        writeLetterFile(folder.path(), QStringLiteral("a.txt"), c.file);
        // The word is trimmed and compared without regard to case, as "  ABAN " finding "Abandon"
        // shows. The entry line itself must still start with a capital letter.
        EXPECT_EQ(EnglishDefinitions::Lookup(folder.path(), c.word), c.expected);
    }
}

TEST(EnglishDefinitionsLookup, AMissingLetterFileOrFolderFindsNothing)
{
    QTemporaryDir folder;
    // Before any file is written, the Diveviveve folder does not exist at all, and Lookup returns
    // an empty list instead of failing.
    EXPECT_TRUE(EnglishDefinitions::Lookup(folder.path(), QStringLiteral("abandon")).isEmpty());
    writeLetterFile(folder.path(), QStringLiteral("a.txt"), {"Abandon (v.) b"});
    // "book" would need b.txt, which is never written. "1st" begins with a digit, which names no
    // letter file here.
    EXPECT_TRUE(EnglishDefinitions::Lookup(folder.path(), QStringLiteral("book")).isEmpty());
    EXPECT_TRUE(EnglishDefinitions::Lookup(folder.path(), QStringLiteral("1st")).isEmpty());
}

TEST(WordNetDefinitions, TheSeedGivesEntryLinesTheSearchFinds)
{
    tools::WordNetDefinitions definitions;
    // QEL_SOURCE_DIR is a compile-time macro naming the source tree, where the four WordNet seed
    // data files lie.
    const QString seed = QStringLiteral(QEL_SOURCE_DIR) + QStringLiteral("/data/definitions/wordnet-seed/");
    for (const char *name : {"data.noun", "data.verb", "data.adj", "data.adv"})
        ASSERT_TRUE(definitions.readFile(seed + QString::fromLatin1(name))) << name;
    QTemporaryDir folder;
    ASSERT_TRUE(tools::writeLetterFiles(definitions, folder.path() + QStringLiteral("/Diveviveve")));
    for (char letter = 'a'; letter <= 'z'; ++letter)
        EXPECT_TRUE(QFile::exists(folder.path() + QStringLiteral("/Diveviveve/%1.txt").arg(QLatin1Char(letter))));

    const QStringList lines = EnglishDefinitions::Lookup(folder.path(), QStringLiteral("abandon"));
    ASSERT_FALSE(lines.isEmpty());
    // The first line must be the noun entry. The verb entry only has to appear somewhere in the
    // result.
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("Abandon (n.) 1. "))) << lines.first().toStdString();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
        [](const QString &line) { return line.startsWith(QStringLiteral("Abandon (v.) 1. ")); }));
    // No blank line may reach a letter file, because a blank line before the match ends Lookup's
    // search.
    for (const QString &line : definitions.letterLines(u'a'))
        EXPECT_FALSE(line.trimmed().isEmpty());
    // adjective markers and underscores do not reach the headwords
    const QStringList handy = EnglishDefinitions::Lookup(folder.path(), QStringLiteral("ready to"));
    ASSERT_FALSE(handy.isEmpty());
    EXPECT_TRUE(handy.first().startsWith(QStringLiteral("Ready to hand (adj.) 1. easy to reach")));
}

TEST(WordNetDefinitions, TheIndexGivesTheSensesWordNetsOrderMostCommonFirst)
{
    // the data file holds the rare meaning first; the index names the common one first
    QByteArray nouns("  1 licence line\n"
                     "00000100 04 n 01 house 0 000 | play in which children take the roles of father or mother\n"
                     "00000200 06 n 01 house 0 000 | a dwelling that serves as living quarters\n"
                     "00000300 14 n 01 house 0 000 | aristocratic family line\n");
    // The offset in the first column ties each data line to the index. The index lists 00000200
    // before 00000100, and that order, not the order in the data file, numbers the senses.
    QByteArray index("  1 licence line\n"
                     "house n 2 2 @ ~ 2 1 00000200 00000100  \n");
    QBuffer data(&nouns);
    QBuffer order(&index);
    ASSERT_TRUE(data.open(QIODevice::ReadOnly));
    ASSERT_TRUE(order.open(QIODevice::ReadOnly));
    tools::WordNetDefinitions definitions;
    definitions.read(data);
    definitions.readIndex(order, tools::WordNetDefinitions::Noun);
    // Sense 00000300, which the index does not name, comes after the named senses. Only the first
    // line carries the headword and part of speech; later senses start with their number alone.
    EXPECT_EQ(definitions.letterLines(u'h'),
        (QStringList {QStringLiteral("House (n.) 1. a dwelling that serves as living quarters"),
            QStringLiteral("2. play in which children take the roles of father or mother"),
            QStringLiteral("3. aristocratic family line")}));
}

TEST(WordNetDefinitions, TheBuiltFilesStartEachWordWithItsCommonMeaning)
{
    // The check on the built files is run only when WordNet's installed noun index is present;
    // otherwise the test is skipped with the message given.
    if (!QFile::exists(QStringLiteral("/usr/share/wordnet/index.noun")))
        GTEST_SKIP() << "the definitions were built from the seed, without WordNet's index";
    const std::pair<const char *, const char *> words[] = {
        {"house", "House (n.) 1. a dwelling that serves as living quarters"},
        {"run", "Run (n.) 1. a score in baseball made by a runner touching all four bases safely"},
        {"bank", "Bank (n.) 1. sloping land (especially the slope beside a body of water)"},
    };
    for (const auto &[word, first] : words) {
        SCOPED_TRACE(word);
        // QEL_SUITE_DIR names the folder whose Diveviveve letter files were built, and Lookup
        // searches it directly.
        const QStringList lines = EnglishDefinitions::Lookup(QStringLiteral(QEL_SUITE_DIR), QString::fromLatin1(word));
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_TRUE(lines.first().startsWith(QString::fromLatin1(first))) << lines.first().toStdString();
    }
    // "run" has both noun and verb entries, and the verb entry must also start with the common
    // meaning.
    const QStringList run = EnglishDefinitions::Lookup(QStringLiteral(QEL_SUITE_DIR), QStringLiteral("run"));
    EXPECT_TRUE(std::any_of(run.begin(), run.end(), [](const QString &line) {
        return line.startsWith(QStringLiteral("Run (v.) 1. move fast by using one's feet"));
    }));
}

TEST_F(MainWindowTest, TheDefinitionButtonShowsEachLineFollowedByAnEmptyLine)
{
    // The standard database lets loadWindow succeed. The letter file goes into the same temporary
    // folder that the window's search reads.
    writeStandardDatabase(m_folder.path());
    writeLetterFile(m_folder.path(), QStringLiteral("a.txt"), {"Abandon (v. t.) To give up.", "to desert"});
    ASSERT_EQ(loadWindow(), frmQuorvendal::LoadResult::Continue);

    control<QLineEdit>("text2")->setText(QStringLiteral("aban"));
    emit control<qelButton>("Command9")->Click();
    // Each found line is followed by an empty line in the box, so two lines become four, ending
    // with a newline.
    const QString expected = QStringLiteral("Abandon (v. t.) To give up.\n\nto desert\n\n");
    EXPECT_EQ(control<QPlainTextEdit>("Diveviveve")->toPlainText(), expected);
    // the second search reads the same file again
    QTest::keyClick(control<QLineEdit>("text2"), Qt::Key_Return);
    EXPECT_EQ(control<QPlainTextEdit>("Diveviveve")->toPlainText(), expected);

    // a word of blanks changes nothing
    control<QLineEdit>("text2")->setText(QStringLiteral("   "));
    // A word that is blank after trimming leaves the box's earlier text in place instead of
    // clearing it.
    emit control<qelButton>("Command9")->Click();
    EXPECT_EQ(control<QPlainTextEdit>("Diveviveve")->toPlainText(), expected);

    // a word without entries empties the box
    control<QLineEdit>("text2")->setText(QStringLiteral("abz"));
    // "abz" still opens a.txt but matches no entry, and the empty result clears the box.
    emit control<qelButton>("Command9")->Click();
    EXPECT_TRUE(control<QPlainTextEdit>("Diveviveve")->toPlainText().isEmpty());
}
