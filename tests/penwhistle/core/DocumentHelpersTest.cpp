/*
 * Tests the document helpers. Plain string functions are checked on literals. The selection, line,
 * search, insert and table helpers work on a bare RichTextBox. Font and format readers take a core
 * from CoreFixture so they can report errors through its presenter, and the alignment and
 * highlight checks use a full DocumentFixture window.
 */
#include "penwhistle/core/DocumentHelpers.h"

#include "penwhistle/document/modStructures.h"
#include "tests/penwhistle/DocumentFixture.h"
#include "tests/support/QtPrinters.h"

#include <QTextCursor>
#include <QTextTable>

using namespace penwhistle;

// Tab, CR and LF separate words; U+00A0, Cyrillic and CJK characters count as word characters;
// U+2029 splits "one" from "two"; an empty string has no words.
TEST(CountWords, AWordIsARunOfCharactersAboveCode32)
{
    const std::pair<QString, int> cases[] = {
        {QStringLiteral("a\tb"), 2},
        {QStringLiteral("a\r\nb"), 2},
        {QStringLiteral("   "), 0},
        {QStringLiteral("a\u00A0b"), 1},
        {QStringLiteral("\u041F\u0440\u0438\u0432\u0435\u0442 \u043C\u0438\u0440"), 2},
        {QStringLiteral("\u0410\u0411 \u4E00\u4E20"), 2}, // codes whose low byte is below 33 join words
        {QStringLiteral("one\u2029two"), 2},
        {QString(), 0},
    };
    for (const auto &[text, words] : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(CountWords(text), words);
    }
}

// A text is cut only when it exceeds the limit by more than two. At 42 characters with limit 40
// the text is unchanged, because "..." would not make it shorter. At 43 characters, 20 are kept
// from each end around "...", which drops the 'b' and two c's. A negative limit keeps nothing but
// "...".
TEST(ShortenText, CutsTheMiddleAndLeavesTheCallersText)
{
    const QString fortyTwo(42, u'x');
    EXPECT_EQ(ShortenText(fortyTwo, 40), fortyTwo);
    const QString fortyThree = QString(20, u'a') + u'b' + QString(22, u'c');
    EXPECT_EQ(ShortenText(fortyThree, 40), QString(20, u'a') + QStringLiteral("...") + QString(20, u'c'));
    EXPECT_EQ(ShortenText(QStringLiteral("ab   cdefgh   ij"), 4), QStringLiteral("ab...ij"));
    EXPECT_EQ(ShortenText(QStringLiteral("abc"), -5), QStringLiteral("..."));
}

// Matches do not overlap: "aa" in "aaa" counts once. Matching ignores case unless caseSensitive is
// set, and an empty text or search string gives 0.
TEST(CountInString, CountsOccurrencesAfterEachOther)
{
    struct Case
    {
        QString text, find;
        bool caseSensitive;
        int count;
    };
    const Case cases[] = {
        {QStringLiteral("abcab"), QStringLiteral("ab"), false, 2},
        {QStringLiteral("ABcab"), QStringLiteral("ab"), false, 2},
        {QStringLiteral("ABcab"), QStringLiteral("ab"), true, 1},
        {QStringLiteral("aaa"), QStringLiteral("aa"), false, 1},
        {QString(), QStringLiteral("a"), false, 0},
        {QStringLiteral("a"), QString(), false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.text + u'/' + c.find).toStdString());
        EXPECT_EQ(CountInString(c.text, c.find, c.caseSensitive), c.count);
    }
}

// Each test gets a fresh box of its own, with no document window or core.
class DocumentHelpers : public ::testing::Test
{
protected:
    qel::RichTextBox box;
};

// Only a single space counts as a boundary. Searching forward from the caret selects the word
// after the next space, and the result is false when that word runs to the end of the text. Going
// back from 0 wraps to the last word.
TEST_F(DocumentHelpers, SelectWordMovesBySingleSpaces)
{
    box.SetText(QStringLiteral("alpha beta gamma"));
    struct Case
    {
        int caret;
        bool previous;
        bool select;
        int start, length;
        bool result;
    };
    const Case cases[] = {
        {0, false, true, 6, 4, true}, // next word "beta"
        {10, false, true, 11, 5, false}, // the last word follows: to the end
        {0, true, false, 11, 5, false}, // previous at 0: the last word
        {13, true, true, 6, 4, true}, // previous from inside "gamma": "beta"
        {3, true, true, 11, 0, false}, // no space before the caret: start of the last word
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caret);
        box.SetSelStart(c.caret);
        EXPECT_EQ(SelectWord(box, c.previous, c.select), c.result);
        EXPECT_EQ(box.SelStart(), c.start);
        EXPECT_EQ(box.SelLength(), c.length);
    }
    box.SetText(QStringLiteral("a\tb c"));
    box.SetSelStart(0);
    EXPECT_FALSE(SelectWord(box, false, true));
    EXPECT_EQ(box.SelStart(), 4); // the tab joined "a\tb"
}

// NoWrap makes each display line one paragraph. The selection excludes the line end, and the empty
// second line selects nothing but still returns true. Index 4 is past the four lines.
TEST_F(DocumentHelpers, SelectLineSelectsADisplayLineWithoutItsEnd)
{
    box.setTargetDevice(qel::TargetDevice::NoWrap);
    box.SetText(QStringLiteral("first\n\nthird line\nlast"));
    ASSERT_TRUE(SelectLine(&box, 0));
    EXPECT_EQ(box.SelText(), QStringLiteral("first"));
    ASSERT_TRUE(SelectLine(&box, 2));
    EXPECT_EQ(box.SelText(), QStringLiteral("third line"));
    EXPECT_TRUE(SelectLine(&box, 1));
    EXPECT_EQ(box.SelLength(), 0);
    EXPECT_FALSE(SelectLine(&box, 4));
    EXPECT_FALSE(SelectLine(nullptr, 0));
    EXPECT_EQ(GetLineCount(&box), 4);
}

// Search ignores case, but a plain space does not match the no-break space, so " " is found only
// once.
TEST_F(DocumentHelpers, CountMatchesIgnoresCaseButNotTheNoBreakSpace)
{
    box.SetText(QStringLiteral("Ab ab\u00A0AB"));
    EXPECT_EQ(CountMatches(box, QStringLiteral("ab")), 3);
    EXPECT_EQ(CountMatches(box, QStringLiteral("\u00A0")), 1);
    EXPECT_EQ(CountMatches(box, QStringLiteral(" ")), 1);
}

// Each insertion goes in at the caret and moves the caret past it, so the euro sign comes before
// the emoji. A value above U+FFFF becomes a surrogate pair. Negative values, lone surrogates and
// values above U+10FFFF insert nothing.
TEST_F(DocumentHelpers, InsertUnicodeCharTakesScalarValuesOnly)
{
    box.SetText(QStringLiteral("ab"));
    box.SetSelStart(1);
    InsertUnicodeChar(&box, 8364);
    InsertUnicodeChar(&box, 0x1F600);
    for (const std::int64_t bad : {std::int64_t(-1), std::int64_t(0xD800), std::int64_t(0x110000)})
        InsertUnicodeChar(&box, bad);
    EXPECT_EQ(box.Text(), QStringLiteral("a\u20AC") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("b"));
}

// A width of zero or less inserts no table. Three rows at 2880 give three "\row" groups with the
// given cell gap.
TEST_F(DocumentHelpers, InsertSimpleTableMakesOneColumnOfTheWidth)
{
    box.SetText(QStringLiteral("x"));
    box.SetSelStart(1);
    InsertSimpleTable(box, 1, 0, 108);
    InsertSimpleTable(box, 1, -300, 108);
    EXPECT_FALSE(box.TextRTF().contains(QLatin1String("\\trowd")));
    InsertSimpleTable(box, 3, 2880, 108);
    const QString rtf = box.TextRTF();
    EXPECT_TRUE(rtf.contains(QLatin1String("\\trgaph108"))) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains(QLatin1String("\\cellx2880"))) << rtf.toStdString();
    EXPECT_EQ(rtf.count(QLatin1String("\\row")), 3) << rtf.toStdString();
    // inside the table nothing more is inserted
    QTextCursor inside(box.document());
    const QList<QTextFrame *> frames = box.document()->rootFrame()->childFrames();
    ASSERT_FALSE(frames.isEmpty());
    inside.setPosition(frames.first()->firstPosition());
    box.setTextCursor(inside);
    InsertSimpleTable(box, 1, 1440, 108);
    EXPECT_EQ(box.TextRTF().count(QLatin1String("\\row")), 3);
}

// The font readers need a core to report errors, so this fixture supplies one.
class FontTable : public penwhistle::fakes::CoreFixture
{
};

// With two fonts in the table, GetFontCount gives 1, and names are read at indexes 0 and 1. They
// are sorted because the order of the names is not checked. Index 7 fails; with no box the count
// is 0 and the name is empty.
TEST_F(FontTable, NamesComeFromTheWritersFontTable)
{
    qel::RichTextBox box;
    box.SetTextRTF(QStringLiteral(
        "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}}\\f0 a\\f1 b\\par}"));
    const auto count = GetFontCount(&box);
    ASSERT_TRUE(count.ok());
    ASSERT_EQ(*count, 1);
    ASSERT_TRUE(GetFontName(*core, &box, 0, true).ok());
    QStringList names {*GetFontName(*core, &box, 0, false), *GetFontName(*core, &box, 1, false)};
    names.sort();
    EXPECT_EQ(names, QStringList({QStringLiteral("Arial"), QStringLiteral("Times New Roman")}));
    EXPECT_FALSE(GetFontName(*core, &box, 7, false).ok());
    EXPECT_EQ(*GetFontCount(nullptr), 0);
    EXPECT_EQ(*GetFontName(*core, nullptr, 0, false), QString());
}

// With DebugErrorTrap off, each reader called without a box shows one box naming its action. The
// paragraph reader returns NewParaFormat(8), whose cbSize is 188, while the character reader
// returns a record whose cbSize is 0.
TEST_F(FontTable, FormatReadersWithoutADocumentReportAndReturnZeroedRecords)
{
    core->prefs().set(QStringLiteral("DebugErrorTrap"), QStringLiteral("0"));
    const qel::ParaFormat2 para = GetParaFormat(*core, nullptr, 8);
    EXPECT_EQ(para, NewParaFormat(8));
    EXPECT_EQ(para.cbSize, 188u);
    const qel::CharFormat2 character = GetCharFormat(*core, nullptr, qel::Cfm::BackColor);
    EXPECT_EQ(character.cbSize, 0u);
    ASSERT_EQ(presenter.shown.size(), 2u);
    EXPECT_TRUE(presenter.shown[0].message.contains(QLatin1String("getting paragraph formatting")));
    EXPECT_TRUE(presenter.shown[1].message.contains(QLatin1String("getting character formatting")));
}

class FormatAccess : public penwhistle::fakes::DocumentFixture
{
};

TEST_F(FormatAccess, AlignmentAndHighlightOfTheActiveSelection)
{
    ASSERT_NE(start(), nullptr);
    qel::RichTextBox *box = active()->rtfText;
    box->SetTextRTF(QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green255\\blue0;}"
                                   "\\pard\\qj j\\par\\pard\\qc c\\par\\pard\\qr r\\par\\pard l\\par"
                                   "\\pard\\highlight1 h\\highlight0\\par}"));
    // Paragraph starts are 0, 2, 4 and 6, one per single-letter line. \qj, \qc and \qr read back
    // as 4, 3 and 2, and a paragraph without one reads back as 1.
    const std::pair<int, std::uint16_t> paragraphs[] = {{0, 4}, {2, 3}, {4, 2}, {6, 1}};
    for (const auto &[position, alignment] : paragraphs) {
        SCOPED_TRACE(position);
        box->SetSelStart(position);
        EXPECT_EQ(GetParaFormat(*core, box, qel::Pfm::Alignment).wAlignment, alignment);
    }
    box->SetSelStart(8);
    box->SetSelLength(1);
    // The highlight colour is red 255, green 255, blue 0. It reads back as 0x00FFFF, with red in
    // the low byte.
    EXPECT_EQ(GetCharFormat(*core, box, qel::Cfm::BackColor).crBackColor, 0x00FFFFu);
}

// A trailing "[maker]" group is dropped, even one with a space inside such as "[URW ]", while a
// bracket in the middle of a name is kept. Each family appears once, in first-seen order.
TEST(PlainFamilyNamesTest, EachFamilyOnceWithoutItsMaker)
{
    const QStringList listed {QStringLiteral("Arial"), QStringLiteral("C059 [urw]"), QStringLiteral("C059 [UKWN]"),
        QStringLiteral("D050000L [URW ]"), QStringLiteral("Nimbus Sans"), QStringLiteral("Arial"),
        QStringLiteral("Odd [Name] Family")};
    const QStringList plain {QStringLiteral("Arial"), QStringLiteral("C059"), QStringLiteral("D050000L"),
        QStringLiteral("Nimbus Sans"), QStringLiteral("Odd [Name] Family")};
    EXPECT_EQ(plainFamilyNames(listed), plain);
    EXPECT_TRUE(plainFamilyNames({}).isEmpty());
}
