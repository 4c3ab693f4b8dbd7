/*
 * Google Test cases for the quote data and the quotes window. parseQuotes splits raw file text
 * into author and text records. txtDataB reads a quotes file from disk, lists its authors, counts
 * its valid records and loads one author's quotes into arrQuotes. frmQuotes fills its combo box
 * with the authors and uses the slider to step through the chosen author's quotes. Each window
 * test writes its own quotes.dat into a temporary folder, so tests share no files.
 */
#include "translator/learning/frmQuotes.h"

#include "tests/translator/LearningFixture.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

using namespace translator;
using translator::test::writeBytes;

namespace {

// Projects one field of the parsed records in order, so a whole parse result can be compared with
// a single QStringList.
QStringList authorsOf(const std::vector<QuoteEntry> &records)
{
    QStringList authors;
    for (const auto &record : records)
        authors.append(record.Author);
    return authors;
}

QStringList textsOf(const std::vector<QuoteEntry> &records)
{
    QStringList texts;
    for (const auto &record : records)
        texts.append(record.Text);
    return texts;
}

} // namespace

// Records end at a case-sensitive <##QUOTE##>. Before that, the author runs up to a <blockquote>
// marker matched in any case, and the text runs up to the separator or to a second marker. Both
// parts are lowered. A record with no marker or an empty author is dropped, as is text after the
// last separator. Nothing strips line breaks, so a \r\n after a separator stays at the start of
// the next author.
TEST(QuoteParser, SplitsRecordsLowerCasesThemAndSkipsMalformedOnes)
{
    struct Case
    {
        const char *name;
        QString file;
        QStringList authors;
        QStringList texts;
    };
    const Case cases[] = {
        {"three records a, b, a", "a<blockquote>x<##QUOTE##>b<blockquote>y<##QUOTE##>a<blockquote>z<##QUOTE##>",
         {"a", "b", "a"}, {"x", "y", "z"}},
        {"upper case is lowered", "Mark TWAIN<blockquote>Be GOOD<##QUOTE##>", {"mark twain"}, {"be good"}},
        {"marker in capitals", "a<BLOCKQUOTE>x<##QUOTE##>", {"a"}, {"x"}},
        {"line break after a separator starts the next name", "a<blockquote>x<##QUOTE##>\r\nb<blockquote>y<##QUOTE##>",
         {"a", "\r\nb"}, {"x", "y"}},
        {"one record without a separator", "a<blockquote>x", {}, {}},
        {"a second marker ends the text", "a<blockquote>x<blockquote>y<##QUOTE##>", {"a"}, {"x"}},
        {"separator case matters", "a<blockquote>x<##quote##>b<blockquote>y<##QUOTE##>", {"a"},
         {"x<##quote##>b"}},
        {"empty, markerless and authorless records are skipped",
         "<##QUOTE##>no marker<##QUOTE##><blockquote>nobody<##QUOTE##>a<blockquote>x<##QUOTE##><##QUOTE##>", {"a"},
         {"x"}},
        {"text after the last separator is ignored", "a<blockquote>x<##QUOTE##>b<blockquote>y", {"a"}, {"x"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto records = parseQuotes(c.file);
        EXPECT_EQ(authorsOf(records), c.authors);
        EXPECT_EQ(textsOf(records), c.texts);
    }
}

TEST(QuoteReader, ListsAuthorsOnceCountsValidRecordsAndDecodesWindows1252)
{
    // The bytes are written raw so the reader's own decoding is tested. The expected values show
    // 0x93, 0x94 and 0xE9 read as Windows-1252 curly quotes and é.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("quotes.dat"));
    ASSERT_TRUE(writeBytes(path, "ann lee<blockquote>\x93one\x94<##QUOTE##>ann<blockquote>caf\xE9<##QUOTE##>"
                                 "broken<##QUOTE##>ann lee<blockquote>two<##QUOTE##>"));
    txtDataB reader(path);
    EXPECT_EQ(reader.LoadQuoteAuthors(), QStringList({"ann lee", "ann"}));
    // Four separators give four records, and the markerless "broken" one is not counted, which
    // leaves 3.
    EXPECT_EQ(reader.lngQuoteTotal, 3);
    reader.LoadQuotesByAuthor(QStringLiteral("ann lee"));
    // arrQuotes is read from index 1, so quoteCount() of 2 fills slots 1 and 2.
    ASSERT_EQ(reader.quoteCount(), 2);
    EXPECT_EQ(reader.arrQuotes[1].Text, QString::fromUtf8("\u201Cone\u201D"));
    EXPECT_EQ(reader.arrQuotes[2].Text, QStringLiteral("two"));
    reader.LoadQuotesByAuthor(QStringLiteral("ann"));
    ASSERT_EQ(reader.quoteCount(), 1);
    EXPECT_EQ(reader.arrQuotes[1].Text, QString::fromUtf8("caf\u00E9"));
    // The author lookup matches case, so a capitalised name finds nothing even though the stored
    // names are lowered.
    reader.LoadQuotesByAuthor(QStringLiteral("Ann"));
    EXPECT_EQ(reader.quoteCount(), 0);
}

TEST(QuoteReader, ListsEachOfManyAuthorsOnceInTheOrderOfTheirFirstRecord)
{
    // 20,000 records by 5,000 authors: the first 5,000 records name every author once (7919 is prime to
    // 5,000), the later ones repeat them in another order
    constexpr int Records = 20000;
    constexpr int Authors = 5000;
    // Names are written upper-cased, so each one matches its expected lower-case form only through
    // the reader's lowering. For example record 1 maps to 7919 % 5000 = 2919, which is "author
    // 2919".
    const auto authorOf = [](int record) { return QStringLiteral("author %1").arg(record * 7919 % Authors); };
    QByteArray file;
    for (int i = 0; i < Records; ++i)
        file += authorOf(i).toUpper().toLatin1() + "<blockquote>quote " + QByteArray::number(i) + "<##QUOTE##>";
    QStringList expected;
    for (int i = 0; i < Authors; ++i)
        expected.append(authorOf(i));

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("quotes.dat"));
    ASSERT_TRUE(writeBytes(path, file));
    txtDataB reader(path);
    EXPECT_EQ(reader.LoadQuoteAuthors(), expected);
    // All 20,000 records are valid, so the total counts repeats and not distinct authors.
    EXPECT_EQ(reader.lngQuoteTotal, Records);
}

TEST(QuoteReader, AMissingFileGivesNothingAndIsNotCreated)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("quotes.dat"));
    txtDataB reader(path);
    EXPECT_TRUE(reader.LoadQuoteAuthors().isEmpty());
    reader.LoadQuotesByAuthor(QStringLiteral("a"));
    EXPECT_EQ(reader.quoteCount(), 0);
    // Both reads must leave the path absent, so neither opens the file in a mode that creates it.
    EXPECT_FALSE(QFile::exists(path));
}

// Fixture that gives each window test its own temporary quotes.dat. write() asserts, so a failed
// write stops the test before the window is built.
class QuotesWindow : public ::testing::Test
{
protected:
    void write(const QByteArray &bytes) { ASSERT_TRUE(writeBytes(path(), bytes)); }
    QString path() const { return m_folder.filePath(QStringLiteral("quotes.dat")); }
    QTemporaryDir m_folder;
};

TEST_F(QuotesWindow, LoadsTheFirstAuthorAndSlidesThroughTheirQuotes)
{
    write("a<blockquote>x<##QUOTE##>b<blockquote>y<##QUOTE##>a<blockquote>z<##QUOTE##>");
    frmQuotes window(nullptr, path());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Quotes"));
    ASSERT_EQ(window.Combo1->count(), 2);
    EXPECT_EQ(window.Combo1->itemText(0), QStringLiteral("a"));
    EXPECT_EQ(window.Combo1->itemText(1), QStringLiteral("b"));
    EXPECT_EQ(window.Combo1->currentIndex(), 0);
    EXPECT_EQ(window.Label1->text(), QStringLiteral("By : a"));
    EXPECT_TRUE(window.d1->toPlainText().contains(u'x'));
    // Label2 reads position/author count of the whole record total: quote 1 of author a's 2, out
    // of 3 records.
    EXPECT_EQ(window.Label2->text(), QStringLiteral("1/2 of 3"));

    // Slider values are 1-based, so value 2 shows author a's second quote, z.
    window.HScroll1->setValue(2);
    EXPECT_TRUE(window.d1->toPlainText().contains(u'z'));
    EXPECT_EQ(window.Label2->text(), QStringLiteral("2/2 of 3"));

    // a typed name in another case matches nothing, and the slider then changes nothing
    window.Combo1->setEditText(QStringLiteral("A"));
    EXPECT_EQ(window.Label1->text(), QStringLiteral("By : a"));
    EXPECT_EQ(window.Label2->text(), QStringLiteral("2/2 of 3"));
    window.HScroll1->setValue(1);
    EXPECT_TRUE(window.d1->toPlainText().contains(u'z'));
    EXPECT_EQ(window.Label2->text(), QStringLiteral("2/2 of 3"));

    // Choosing another author starts at that author's first quote.
    window.Combo1->setCurrentIndex(1);
    EXPECT_EQ(window.Label1->text(), QStringLiteral("By : b"));
    EXPECT_EQ(window.Label2->text(), QStringLiteral("1/1 of 3"));
}

TEST_F(QuotesWindow, OpeningTheAuthorListLeavesTheSliderUntilAnAuthorIsChosen)
{
    write("a<blockquote>x<##QUOTE##>b<blockquote>y<##QUOTE##>a<blockquote>z<##QUOTE##>");
    frmQuotes window(nullptr, path());
    window.show();
    window.HScroll1->setValue(2);
    ASSERT_EQ(window.Label2->text(), QStringLiteral("2/2 of 3"));

    // the arrow at the box's right end opens the list, as a user's click does
    const QPoint arrow(window.Combo1->width() - 6, window.Combo1->height() / 2);
    // The click lands 6 pixels inside the right edge at half height, where the arrow sits, so the
    // list opens through the widget's own mouse handling.
    QTest::mouseClick(window.Combo1, Qt::LeftButton, {}, arrow);
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.Combo1->view()->isVisible());
    QTest::keyClick(window.Combo1->view(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    // Closing the list with Escape picks no author, so the slider and the shown quote stay where
    // they were.
    EXPECT_EQ(window.HScroll1->value(), 2);
    EXPECT_EQ(window.Label2->text(), QStringLiteral("2/2 of 3"));
    EXPECT_TRUE(window.d1->toPlainText().contains(u'z'));

    // choosing an author from the open list starts at that author's first quote
    window.Combo1->showPopup();
    QCoreApplication::processEvents();
    QTest::keyClick(window.Combo1->view(), Qt::Key_Down);
    QTest::keyClick(window.Combo1->view(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.Label1->text(), QStringLiteral("By : b"));
    // Down then Return picks b, which puts the slider back to 1.
    EXPECT_EQ(window.HScroll1->value(), 1);
    EXPECT_EQ(window.Label2->text(), QStringLiteral("1/1 of 3"));
}

TEST_F(QuotesWindow, AMissingOrEmptyFileKeepsTheDesignTextsAndTheSliderDoesNothing)
{
    for (const bool exists : {false, true}) {
        SCOPED_TRACE(exists ? "empty file" : "missing file");
        if (exists)
            write({});
        frmQuotes window(nullptr, path());
        EXPECT_EQ(window.Combo1->count(), 0);
        // With no authors the window keeps the texts set at design time: the combo's own name, "By
        // :" and "0/0".
        EXPECT_EQ(window.Combo1->currentText(), QStringLiteral("Combo1"));
        EXPECT_EQ(window.Label1->text(), QStringLiteral("By :"));
        EXPECT_EQ(window.Label2->text(), QStringLiteral("0/0"));
        window.HScroll1->setMaximum(5);
        // Moving the slider with nothing loaded changes no label.
        window.HScroll1->setValue(3);
        EXPECT_EQ(window.Label1->text(), QStringLiteral("By :"));
        EXPECT_EQ(window.Label2->text(), QStringLiteral("0/0"));
        // A missing file must still be missing after the window has read it.
        EXPECT_EQ(QFile::exists(path()), exists);
    }
}

TEST_F(QuotesWindow, ShowsAnAuthorWhoseNameStartsWithALineBreakAndNeverRendersNamesAsMarkup)
{
    write("<b>bold</b> man<blockquote>x<##QUOTE##>\r\nb<blockquote>y<##QUOTE##>");
    frmQuotes window(nullptr, path());
    // Label1 is set to plain text, so an author holding tags shows them literally instead of as
    // bold.
    EXPECT_EQ(window.Label1->textFormat(), Qt::PlainText);
    EXPECT_EQ(window.Label1->text(), QStringLiteral("By : <b>bold</b> man"));
    window.Combo1->setCurrentIndex(1);
    // The second author keeps the \r\n left by the parser and is shown with it, and its quote is
    // 1/1 of the file's 2 records.
    EXPECT_EQ(window.Label1->text(), QStringLiteral("By : \r\nb"));
    EXPECT_TRUE(window.d1->toPlainText().contains(u'y'));
    EXPECT_EQ(window.Label2->text(), QStringLiteral("1/1 of 2"));
}
