#include "platform/richtext/RtfReader.h"

#include "platform/core/TextCodec.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/richtext/RtfFormatMap.h"
#include "platform/richtext/RtfParser.h"
#include "platform/richtext/RtfWriter.h"
#include "tests/platform/richtext/RtfTestSupport.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <array>
#include <gtest/gtest.h>
#include <optional>

using namespace qel;

namespace {

using test::cellText;
using test::tablesOf;

// Write, read, write gives the same text.
void expectStable(const QString &rtf)
{
    QTextDocument first;
    RtfReader::read(rtf, first);
    const QString written = RtfWriter::write(first);
    QTextDocument second;
    RtfReader::read(written, second);
    EXPECT_EQ(RtfWriter::write(second).toStdString(), written.toStdString());
    EXPECT_EQ(second.toRawText(), first.toRawText());
}

// Reading gives the text, and write, read, write gives the same text.
void expectReadAndStable(const char *rtf, const QString &text)
{
    SCOPED_TRACE(rtf);
    QTextDocument doc;
    RtfReader::read(QString::fromLatin1(rtf), doc);
    EXPECT_EQ(doc.toPlainText().toStdString(), text.toStdString());
    expectStable(QString::fromLatin1(rtf));
}

} // namespace

TEST(RtfReader, FixturesRoundTripIdentically)
{
    for (const char *name : {"unbalanced-braces.rtf", "foreign-wordpad.rtf", "bare-row-repeats.rtf",
                             "extra-cells-merge.rtf", "open-row-no-cellx.rtf", "vertically-merged-cells.rtf",
                             "picture-scale-overflow.rtf", "vertical-merge-over-merged-cells.rtf",
                             "horizontally-merged-cells.rtf", "codepage-cyrillic-wordpad.rtf",
                             "codepage-font-charsets-word.rtf", "codepage-mac-roman.rtf", "codepage-dos-pca.rtf",
                             "lists-word-listtable.rtf", "lists-pn-wordpad.rtf", "kept-parts-word.rtf",
                             "nested-table-word.rtf", "binary-picture-png.rtf", "styles-default-font.rtf"}) {
        SCOPED_TRACE(name);
        expectStable(test::fixture(QString::fromLatin1(name)));
    }
}

TEST(RtfReader, ForeignDocumentTextIsComplete)
{
    QTextDocument doc;
    RtfReader::read(test::fixture(QStringLiteral("foreign-wordpad.rtf")), doc);
    const QString text = doc.toRawText();
    const QString expected = QStringLiteral("Dear friend\u2014hello\u00A0there\u2018q\u2019 \u201Cd\u201D")
            + QChar(0x2029) + QStringLiteral("line\u2028two\tx \u2022") + QChar(0x2029)
            + QStringLiteral("second \u20AC euro \u00E9t\u00E9 opt\u00ADhy non\u2011break");
    EXPECT_EQ(text.toStdString(), expected.toStdString());
    EXPECT_TRUE(doc.findBlockByNumber(2).blockFormat().boolProperty(RtfProp::PageBreakBefore));
    QTextCursor friendCursor(&doc);
    friendCursor.setPosition(7);
    EXPECT_EQ(charStateOf(friendCursor.charFormat()).color, qRgb(255, 0, 0));
    EXPECT_EQ(charStateOf(friendCursor.charFormat()).font, QStringLiteral("Arial"));
}

TEST(RtfReader, GroupsKeptAsReadAreWrittenSoTheyReadBackTheSame)
{
    // found by fuzzing with a round-trip check: objects and pictures that are kept as read must come back as one
    // closed group that holds only themselves
    struct Case
    {
        const char *name;
        const char *rtf;
        const char *text;
        const char *written;
    };
    const Case cases[] = {
        {"an object the end of input closes gets its closing braces",
         "{\\rtf1 before {\\object\\objemb{\\*\\objclass Paint}{\\*\\objdata 0102",
         "before \xEF\xBF\xBC", "before {\\object\\objemb{\\*\\objclass Paint}{\\*\\objdata 0102}}\\par"},
        {"an object word after text keeps only itself", "{\\rtf1 {S\\object\\objemb x}after\\par}",
         "S\xEF\xBF\xBC" "after", "S{\\object\\objemb x}after\\par"},
        {"binary data cut short by the end of input keeps its real length",
         "{\\rtf1 a{\\object\\objemb{\\*\\objdata\\bin40 xy", "a\xEF\xBF\xBC",
         "a{\\object\\objemb{\\*\\objdata\\bin2 xy}}\\par"},
        {"line ends inside an escape do not join it to what follows",
         "{\\rtf1 a{\\object\\objemb{\\*\\objdata 01\r\n02\\'4\r\n1}}b\\par}", "a\xEF\xBF\xBC" "b",
         "a{\\object\\objemb{\\*\\objdata 0102\\'4 1}}b\\par"},
        {"a picture without data is not given the placeholder's",
         "{\\rtf1 a{\\pict\\pngblip\\picw1\\pich1\\picwgoal15\\pichgoal15 }b\\par}", "a\xEF\xBF\xBC" "b",
         "a{\\pict\\pngblip\\picw1\\pich1\\picwgoal15\\pichgoal15 }b\\par"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument doc;
        RtfReader::read(QString::fromLatin1(c.rtf), doc);
        EXPECT_EQ(doc.toRawText(), QString::fromUtf8(c.text));
        const QString written = RtfWriter::write(doc);
        EXPECT_TRUE(written.contains(QLatin1String(c.written))) << written.toStdString();
        expectStable(written);
    }
}

TEST(RtfReader, TextOfAMergedCellDoesNotChangeTheFormatOfTheNextCell)
{
    // found by fuzzing: when Qt merged a filled cell into the one above, the merged text's paragraph format ended
    // up on the paragraph of the cell beside, so the format changed on every round trip
    const QString rtf = QStringLiteral(
            "{\\rtf1\\trowd\\clvmgf\\cellx1000\\cellx2000\\pard\\intbl top\\cell\\cell\\row"
            "\\trowd\\clvmrg\\cellx1000\\cellx2000\\pard\\intbl\\sl-300\\slmult0 low\\cell x\\cell\\row\\pard\\par}");
    QTextDocument doc;
    RtfReader::read(rtf, doc);
    QTextTable *table = tablesOf(doc).value(0);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(cellText(table, 0, 0), QStringLiteral("top\u2029low"));
    const auto lineRuleAt = [&](int row, int column) {
        return paraStateOf(table->cellAt(row, column).firstCursorPosition().blockFormat()).lineRule;
    };
    EXPECT_EQ(lineRuleAt(0, 1), 0);
    EXPECT_EQ(lineRuleAt(1, 1), 4);
    QTextCursor low = table->cellAt(0, 0).lastCursorPosition();
    EXPECT_EQ(paraStateOf(low.blockFormat()).lineRule, 4);
    expectStable(rtf);
}

TEST(RtfReader, FontNamesWithEscapedCharactersRoundTrip)
{
    // found by fuzzing: the writer escapes a name's ";" and its characters outside Windows-1252, and the reader
    // took the escaped ";" for the entry's end and the "\\u" fallback for the character; a backslash written as
    // a byte came back as the won or yen sign in the Korean and Japanese code pages
    const std::pair<QString, int> fonts[] = {{QStringLiteral("Semi;colon"), 0},
        {QStringLiteral("Ro\u0098ma \u0416 {x}"), 0}, {QStringLiteral("Caf\u00E9"), 0},
        {QStringLiteral("Ti\\New {p}"), 129}, {QStringLiteral("Mincho\\"), 128}};
    for (const auto &[name, charset] : fonts) {
        SCOPED_TRACE(name.toStdString());
        RtfCharState state;
        state.font = name;
        state.charset = charset;
        QTextDocument doc;
        QTextCursor(&doc).insertText(QStringLiteral("a"), charFormatOf(state));
        const QString written = RtfWriter::write(doc);
        QTextDocument again;
        RtfReader::read(written, again);
        QTextCursor cursor(&again);
        cursor.setPosition(1);
        EXPECT_EQ(charStateOf(cursor.charFormat()).font, name);
        expectStable(written);
    }
}

TEST(RtfReader, ABulletIsReadInTheNumberingsFontNotInTheTextsFont)
{
    // found by fuzzing: the text of the later paragraphs is in an OEM font, and their bullet and number text were
    // read in that font's code page, so they changed on every round trip; without a numbering font the text
    // around a number is in the document's code page
    const QString rtf = QStringLiteral(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}"
        "{\\f1\\ftech\\fcharset2 Symbol;}{\\f2\\fnil\\fcharset255 Terminal;}}\n"
        "\\pard{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb \\'b7}}\\f2\\fs24 one\\par\n"
        "\\pard{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb \\'b7}}two\\par\n"
        "\\pard{\\*\\pn\\pnlvlbody\\pndec\\pnindent360\\pnstart1{\\pntxtb \\'b7}}three\\par\n}");
    QTextDocument doc;
    RtfReader::read(rtf, doc);
    const QString written = RtfWriter::write(doc);
    EXPECT_EQ(written.count(QStringLiteral("{\\pntext\\f1 \\'b7\\tab}")), 2) << written.toStdString();
    const QString numbered = written.mid(written.indexOf(QStringLiteral("\\pndec")));
    EXPECT_TRUE(numbered.contains(QStringLiteral("{\\pntxtb \\'b7}"))) << written.toStdString();
    expectStable(rtf);
}

TEST(RtfReader, AStyleSheetWordInsideTheTextKeepsTheTextAfterIt)
{
    // found by fuzzing: after an empty group the next word counted as the first of its group, so a style sheet
    // word there took the rest of the document into the head
    const QString rtf = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}\n"
                                       "{}\\stylesheet{\\s1\\b heading;}\n\\pard\\f0\\fs24 one\\par\n\\pard two\\par\n}");
    QTextDocument doc;
    RtfReader::read(rtf, doc);
    EXPECT_TRUE(doc.toPlainText().contains(QStringLiteral("one\ntwo"))) << doc.toPlainText().toStdString();
    expectStable(rtf);
}

TEST(RtfReader, AFieldWordInsideTheTextDoesNotKeepTheRowsAfterIt)
{
    // found by fuzzing: a field word that does not open its group kept the text after it, a row's end included,
    // and the row came back once more on every round trip
    expectStable(QStringLiteral("{\\rtf\\field\\row"));
    // text of a field inside an empty field is the outer field's content, not kept again with it
    expectStable(QStringLiteral("{\\rtf1 a{\\field\\ll{\\field20 d}}b\\par}"));
    // a style sheet in a field inside an empty field is the content of both, not kept again with the outer one
    expectStable(QStringLiteral("{\\rtf1 a{\\field{\\field{\\stylesheet}}}b\\par}"));
    expectStable(QStringLiteral("{\\rtf{\\field{\\field{\\stylesheet"));
    expectStable(QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Times;}}\\pard a{\\b x}\\header\\pard b\\par}"));
    expectStable(QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Times;}}\\pard a\\field\\trowd\\cellx1440\\pard\\intbl b\\cell\\row\\pard c\\par}"));
}

TEST(RtfReader, TableWordsInsideAFieldWithoutTextAreReadOnce)
{
    // found by fuzzing: a field whose result held no text was kept whole, with the row definition words and row
    // ends in it that had already been read, so every round trip added a row or a cell
    struct Case
    {
        const char *name;
        const char *rtf;
        int rows;
        int columns;
    };
    const Case cases[] = {
        {"the row's definition goes on and the row ends in the field",
         "{\\rtf1\\trowd\\cellx1000{\\field{\\*\\fldinst X}{\\fldrslt\\cellx2000\\row}}\\pard after\\par}", 1, 2},
        {"a cell boundary in the field",
         "{\\rtf1\\trowd{\\field{\\*\\fldinst X}{\\fldrslt\\cellx100}}\\cellx200\\pard\\intbl a\\cell\\row\\pard b\\par}", 1,
         2},
        {"the row ends in the field",
         "{\\rtf1\\trowd\\cellx100\\pard\\intbl a\\cell{\\field{\\*\\fldinst X}{\\fldrslt\\row}}\\pard b\\par}", 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument doc;
        RtfReader::read(QString::fromLatin1(c.rtf), doc);
        QTextDocument again;
        RtfReader::read(RtfWriter::write(doc), again);
        for (const QTextDocument *read : {&doc, &again}) {
            const auto tables = tablesOf(*read);
            ASSERT_EQ(tables.size(), 1);
            EXPECT_EQ(tables[0]->rows(), c.rows);
            EXPECT_EQ(tables[0]->columns(), c.columns);
        }
        expectStable(QString::fromLatin1(c.rtf));
    }
}

TEST(RtfReader, ADestinationMarkFollowedByNoWordMakesAnUnknownDestination)
{
    // found by fuzzing: a comment word after "{\\*{…}" was kept from the inner group's brace on, so the comment
    // was written without its own opening and read back as loose parts, the comment's text in the paragraph; after
    // "{\\*\\<line end>" a style sheet word kept the paragraph end with it, and read back it was skipped
    const std::pair<const char *, const char *> cases[] = {
        {"{\\rtf1 a{\\*\\\n\\listtable x}b\\par}", "ab"},
        {"{\\rtf{\\*\\\n\\listtable", ""},
        {"{\\rtf1 a{\\*{\\nonesttables\\par}\\annotation{\\*\\atnref 1}note}b\\par}", "ab"},
        {"{\\rtf1 a{\\*\\atnid AN}\\chatn{\\*{\\x}\\annotation note}b\\par}", "a\uFFFC" "b"},
        {"{\\rtf1 a{\\*{}\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}b\\par}", "ab"},
    };
    for (const auto &[rtf, text] : cases)
        expectReadAndStable(rtf, QString::fromUtf8(text));
}

TEST(RtfReader, ControlCharactersBeforeADestinationWordLeaveItTheFirstOfItsGroup)
{
    // line ends and other control characters, also escaped, and "\\'" without a digit mean nothing: after them the
    // word still opens its group. Before, the group's content was read as text, and a kept group, written without
    // them, read back otherwise (found by fuzzing)
    const std::pair<const char *, const char *> cases[] = {
        {"{\\rtf1 a{\n\\*\\foo x}b\\par}", "ab"},
        {"{\\rtf1 a{\r\n\\footnote y}c\\par}", "a\uFFFC" "c"},
        {"{\\rtf1 a{\\'\\footnote z}d\\par}", "a\uFFFC" "d"},
        {"{\\rtf1 a{\x01\\\x02\\footnote z}d\\par}", "a\uFFFC" "d"},
        {"{\\rtf1 a{\\field{\\\x01\\listtable}}b\\par}", "ab"},
        {"{\\rtf{\\field{\\\x01\\listtable", ""},
    };
    for (const auto &[rtf, text] : cases)
        expectReadAndStable(rtf, QString::fromUtf8(text));
}

TEST(RtfReader, ACharacterQtTakesForAParagraphBreakEndsTheParagraph)
{
    // found by fuzzing: a line end or paragraph separator written as a byte or "\\u" was inserted as text, and Qt
    // broke the paragraph there with the run's format, link included, as the mark; an empty paragraph so made
    // inside a link was written inside it and read back outside it
    struct Case
    {
        const char *name;
        const char *rtf;
        const char *text;
    };
    const Case cases[] = {
        {"line ends as bytes in a link", "{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt a\\'0d\\'0ab}}\\par}",
         "a\n\nb"},
        {"a line end as the last byte of the input", "{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt f\\'d",
         "f"},
        {"paragraph separators in a link",
         "{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt a\\u8233?\\u8233?b}}\\par}", "a\n\nb"},
        {"the marks of a frame in a link",
         "{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt a\\u-560?\\u-559?b}}\\par}", "a\n\nb"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        expectReadAndStable(c.rtf, QString::fromUtf8(c.text));
    }
}

TEST(RtfReader, ALineEndInAListLabelEndsNoParagraph)
{
    // found by fuzzing: a line end written as a byte in a label ended the paragraph there, so a bulleted paragraph
    // came back as an empty one before its text, two more on each save; a label is one line, its line ends are
    // dropped; the label of a paragraph in no list is dropped whole, as other word processors drop it (kept as text,
    // it read "2." in the copies they opened)
    const QString rtf = test::fixture(QStringLiteral("list-label-with-line-end.rtf"));
    QTextDocument doc;
    RtfReader::read(rtf, doc);
    EXPECT_EQ(doc.toPlainText().toStdString(), "one\ntwo");
    EXPECT_EQ(paraStateOf(doc.begin().blockFormat()).numbering, 1);
    expectStable(rtf);
}

TEST(RtfReader, ANumberingWordAfterOtherWordsOfItsGroupNumbersNothing)
{
    // found by fuzzing: "\\pn" after the first word of a group made the whole group a numbering definition, which
    // numbered the paragraph around it once the group ended; a field kept whole with it numbered its paragraph, and
    // saved with an indent the group did not give, read back otherwise. Such a word is passed by, as other
    // destinations that open their own group are
    const QString rtf = test::fixture(QStringLiteral("numbering-word-inside-a-group.rtf"));
    QTextDocument doc;
    RtfReader::read(rtf, doc);
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        SCOPED_TRACE(block.text().toStdString());
        EXPECT_EQ(paraStateOf(block.blockFormat()).numbering, 0);
    }
    EXPECT_EQ(doc.findBlockByNumber(1).text(), QStringLiteral("cd"));
    // other readers number the paragraphs after such a group until one states its own words
    const QString written = RtfWriter::write(doc);
    EXPECT_TRUE(written.contains(QRegularExpression(QStringLiteral(R"(\\par\r\n\\pard[^\r\n ]* cd\\par)"))))
        << written.toStdString();
    expectStable(rtf);
}

TEST(RtfReader, HiddenTextBegunInsideAFieldWithoutTextIsKeptOnlyWhereItHasText)
{
    // found by fuzzing: the empty field was taken for part of the hidden text that began inside it, so the hidden
    // text counted as having content and was kept as an empty mark, which read back as nothing
    const std::pair<const char *, const char *> cases[] = {
        {"{\\rtf1 a{\\field\\deleted}c\\par}", "ac"},
        {"{\\rtf1 a{\\field\\v}c\\par}", "ac"},
        {"{\\rtf1 a{\\field\\deleted", "a"},
    };
    for (const auto &[rtf, text] : cases) {
        expectReadAndStable(rtf, QLatin1String(text));
        QTextDocument doc;
        RtfReader::read(QString::fromLatin1(rtf), doc);
        const QString written = RtfWriter::write(doc);
        EXPECT_FALSE(written.contains(QLatin1String("{\\deleted }")) || written.contains(QLatin1String("{\\v }")))
                << rtf << "\n" << written.toStdString();
    }
    // hidden text with content in such a field is kept
    QTextDocument doc;
    RtfReader::read(QStringLiteral("{\\rtf1 a{\\field\\deleted b}c\\par}"), doc);
    EXPECT_TRUE(RtfWriter::write(doc).contains(QLatin1String("a{\\deleted b}c")));
}

TEST(RtfReader, ADestinationMarkAfterADroppedDocumentWordInKeptTextStaysMeaningless)
{
    // found by fuzzing: kept hidden text drops words of the document as a whole (\\rtf, \\ansi); a "\\*" after
    // one was then written first in its group, where it marks a destination, so the kept text read back otherwise
    const std::pair<const char *, const char *> cases[] = {
        {"{\\rtf1 a{\\deleted b{\\rtf\\*\\foo c}d}e\\par}", "a\uFFFC" "e"},
        {"{\\rtf1 a{\\v b{\\ansi\\*\\footnote c}d}e\\par}", "a\uFFFC" "e"},
        {"{\\rtf\\deleted{\\rtf\\*\\\\", "\uFFFC"},
    };
    for (const auto &[rtf, text] : cases)
        expectReadAndStable(rtf, QString::fromUtf8(text));
}

TEST(RtfReader, AFieldInstructionInHiddenTextIsKeptWithTheHiddenText)
{
    // found by fuzzing: an instruction word in hidden text inside a field's result was read as an instruction of
    // that field, which made a second, empty field of the hidden text; it is kept with the hidden text, as a field
    // word there is
    const char *rtf = "{\\rtf1 a{\\field{\\*\\fldinst PAGE}{\\fldrslt 1{\\v {*\\fldinst}}}}b\\par}";
    expectReadAndStable(rtf, QStringLiteral("a1\uFFFC" "b"));
    QTextDocument doc;
    RtfReader::read(QString::fromLatin1(rtf), doc);
    const QString written = RtfWriter::write(doc);
    EXPECT_EQ(written.count(QLatin1String("\\field")), 1) << written.toStdString();
    expectReadAndStable("{\\rtf{\\field{\\fldinst}{\\field\\'ff\\v{*\\fldinst", QStringLiteral("\u00FF\uFFFC"));
}

TEST(RtfReader, KeptGroupsInAFontTheTableDoesNotNameHoldTheCharactersTheTextShows)
{
    // found by fuzzing: the text in a font the table does not name is read in the document's code page, but hidden
    // text and other kept groups there were read in the default font's, here a two-byte one that took the byte
    // for the start of a character: the hidden text was kept empty and read back as nothing
    const QString rtf = QStringLiteral(
            "{\\rtf1{\\fonttbl{\\f0\\fcharset134 Song;}}\\f3 a\\'9b{\\v\\'9b}{\\footnote \\'9b}b\\par}");
    QTextDocument doc;
    RtfReader::read(rtf, doc);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("a\u203A\uFFFC\uFFFC" "b"));
    const QString written = RtfWriter::write(doc);
    EXPECT_TRUE(written.contains(QLatin1String("a\\u8250?{\\v \\u8250?}{\\footnote\\u8250?}b"))) << written.toStdString();
    expectStable(rtf);
    // the same bytes in the end of input's hidden text
    expectStable(QStringLiteral("{\\rtf{\\fonttbl{\\f0\\fcharset134 Song;}}\\f3\\v\\'9b"));
}

TEST(RtfReader, LineSpacingThatRoundsToSingleIsReadAsSingle)
{
    // found by fuzzing: \sl251\slmult1 was kept as 20 twelfths, written as \sl240\slmult1 and read back as single
    for (const char *words : {"\\sl251\\slmult1", "\\sl365\\slmult1", "\\sl300\\slmult1", "\\sl480\\slmult1"}) {
        SCOPED_TRACE(words);
        expectStable(QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\pard%1\\f0 t\\par}")
                         .arg(QLatin1String(words)));
    }
}

TEST(RtfReader, UnbalancedBracesAndUnknownWordsDoNotStopReading)
{
    QTextDocument doc;
    RtfReader::read(test::fixture(QStringLiteral("unbalanced-braces.rtf")), doc);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("one two\nthree"));
    RtfReader::read(QStringLiteral("{\\rtf1 a}}}}\\b b{\\*\\unknown x}{\\zzz y}c"), doc);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("a"));
    RtfReader::read(QStringLiteral("{\\rtf1 {\\*\\mystery skip}{\\bogus99999999999999 k}\\fs-5 z\\u99999999999?}"), doc);
    EXPECT_TRUE(doc.toPlainText().startsWith(QStringLiteral("kz")));
}

TEST(RtfReader, AControlWordLongerThanAWordMayBeIsSkippedWhole)
{
    // its letters are neither text nor a word the reader knows, nor is the number after them
    QTextDocument doc;
    RtfReader::read(QStringLiteral("{\\rtf1 a\\") + QString(1'000'000, u'x') + QStringLiteral("5 b\\")
            + QString(40, u'b') + QStringLiteral(" c}"),
        doc);
    EXPECT_EQ(doc.toPlainText().toStdString(), "abc");
}

TEST(RtfReader, NonRtfBecomesPlainText)
{
    QTextDocument doc;
    RtfReader::read(QStringLiteral("plain {text}\r\nline two\rthree"), doc);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("plain {text}\nline two\nthree"));
}

TEST(RtfReader, LooseTableCodeIsReadLeniently)
{
    struct Case
    {
        const char *fixture;
        int rows;
        int columns;
    };
    const Case cases[] = {
        {"bare-row-repeats.rtf", 3, 1}, // each bare \row repeats the definition with empty cells
        {"extra-cells-merge.rtf", 1, 2}, // three \cell against two \cellx: the extra merges into the last
        {"open-row-no-cellx.rtf", 1, 1}, // no \cellx: one default cell; the open row is closed at the end
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fixture);
        QTextDocument doc;
        RtfReader::read(test::fixture(QString::fromLatin1(c.fixture)), doc);
        const auto tables = tablesOf(doc);
        ASSERT_EQ(tables.size(), 1);
        EXPECT_EQ(tables[0]->rows(), c.rows);
        EXPECT_EQ(tables[0]->columns(), c.columns);
    }
    QTextDocument doc;
    RtfReader::read(test::fixture(QStringLiteral("open-row-no-cellx.rtf")), doc);
    EXPECT_EQ(cellText(tablesOf(doc)[0], 0, 0), QStringLiteral("a\u2029b"));
    EXPECT_EQ(test::cellBoundary(tablesOf(doc)[0], 0, 0), 1440);
}

TEST(RtfReader, TableRowsRoundTripWithBoundaries)
{
    const QString rtf = QStringLiteral(
            "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\trowd\\trgaph108\\cellx1000\\cellx3000\\pard\\intbl a\\cell b\\cell\\row"
            "\\trowd\\trgaph108\\cellx1000\\cellx3000\\pard\\intbl c\\cell d\\cell\\row\\pard after\\par}");
    QTextDocument doc;
    RtfReader::read(rtf, doc);
    const QString written = RtfWriter::write(doc);
    EXPECT_EQ(written.count(QLatin1String("\\trowd\\trgaph108\\cellx1000\\cellx3000")), 2);
    EXPECT_EQ(written.count(QLatin1String("\\cell\\row")), 2);
    expectStable(rtf);
    QTextDocument again;
    RtfReader::read(written, again);
    EXPECT_EQ(cellText(tablesOf(again)[0], 1, 1), QStringLiteral("d"));
}

TEST(RtfReader, ParagraphAndCharacterFormatsRoundTrip)
{
    const QString rtf = QStringLiteral(
            "{\\rtf1{\\fonttbl{\\f0 Times New Roman;}{\\f1 Courier New;}}{\\colortbl ;\\red0\\green0\\blue255;"
            "\\red255\\green255\\blue0;}\\pard\\qc\\li720\\ri360\\fi-360\\sb120\\sa240\\sl360\\slmult1\\tqr\\tldot\\tx2880 "
            "\\f1\\fs20\\b\\i\\uldash\\strike\\cf1\\highlight2\\super\\up6\\caps\\protect x\\par"
            "\\pard\\plain{\\pntext\\f0 1.\\tab}{\\*\\pn\\pnlvlbody\\pndec\\pnindent360\\pnstart3{\\pntxta .}}n\\par}");
    QTextDocument doc;
    RtfReader::read(rtf, doc);
    const RtfParaState p = paraStateOf(doc.firstBlock().blockFormat());
    EXPECT_EQ(p.align, 2);
    EXPECT_EQ(p.li, 720);
    EXPECT_EQ(p.ri, 360);
    EXPECT_EQ(p.fi, -360);
    EXPECT_EQ(p.sb, 120);
    EXPECT_EQ(p.sa, 240);
    EXPECT_EQ(p.lineRule, 1);
    ASSERT_EQ(p.tabs, QList<int>{2880});
    EXPECT_EQ(p.tabKinds, QList<int>{2 | (1 << 4)});
    QTextCursor cursor(&doc);
    cursor.setPosition(1);
    const RtfCharState c = charStateOf(cursor.charFormat());
    EXPECT_EQ(c.font, QStringLiteral("Courier New"));
    EXPECT_EQ(c.halfPoints, 20);
    EXPECT_TRUE(c.bold && c.italic && c.strike && c.caps && c.protect);
    EXPECT_EQ(c.underline, UnderlineKind::Dash);
    EXPECT_EQ(c.color, qRgb(0, 0, 255));
    EXPECT_EQ(c.highlight, qRgb(255, 255, 0));
    EXPECT_EQ(c.vpos, VerticalPos::Super);
    EXPECT_EQ(c.offsetTwips, 60);
    const RtfParaState numbered = paraStateOf(doc.lastBlock().blockFormat());
    EXPECT_EQ(numbered.numbering, 2);
    EXPECT_EQ(numbered.numberingStart, 3);
    EXPECT_EQ(numbered.numberingTab, 360);
    EXPECT_EQ(doc.lastBlock().text(), QStringLiteral("n"));
    expectStable(rtf);
}

namespace {

RtfCharState randomCharState(QRandomGenerator &random)
{
    static const QString fonts[] = {QStringLiteral("Times New Roman"), QStringLiteral("Arial"),
                                    QStringLiteral("Courier New"), QStringLiteral("Tahoma")};
    RtfCharState state;
    state.font = fonts[random.bounded(4)];
    state.halfPoints = 16 + 2 * random.bounded(8);
    state.bold = random.bounded(2);
    state.italic = random.bounded(2);
    state.strike = random.bounded(4) == 0;
    state.caps = random.bounded(4) == 0;
    state.protect = random.bounded(5) == 0;
    state.underline = static_cast<UnderlineKind>(random.bounded(10));
    state.vpos = static_cast<VerticalPos>(random.bounded(3));
    state.offsetTwips = random.bounded(3) == 0 ? 10 * random.bounded(-12, 13) : 0;
    if (random.bounded(3) == 0)
        state.color = qRgb(random.bounded(256), random.bounded(256), random.bounded(256));
    if (random.bounded(4) == 0)
        state.highlight = qRgb(random.bounded(256), random.bounded(256), random.bounded(256));
    return state;
}

RtfParaState randomParaState(QRandomGenerator &random)
{
    RtfParaState para;
    para.align = random.bounded(4);
    para.li = 15 * random.bounded(100);
    para.fi = 15 * random.bounded(-40, 40);
    para.ri = 15 * random.bounded(60);
    para.sb = 20 * random.bounded(10);
    para.sa = 20 * random.bounded(10);
    para.lineRule = random.bounded(6);
    // multiples of one, one and a half and two lines are written as the rules of their own and read back so
    if (para.lineRule == 5)
        para.lineSpacing = 50 + 10 * random.bounded(20);
    else if (para.lineRule >= 3)
        para.lineSpacing = 20 * random.bounded(1, 30);
    for (int tab = 360 * random.bounded(1, 4), count = random.bounded(5); count > 0; --count) {
        para.tabs.append(tab);
        para.tabKinds.append(random.bounded(4) | (random.bounded(6) << 4));
        tab += 15 * random.bounded(1, 100);
    }
    if (random.bounded(3) == 0) {
        para.numbering = random.bounded(1, 7);
        para.numberingStart = random.bounded(1, 20);
        para.numberingStyle = 0x100 * random.bounded(5);
        para.numberingTab = 15 * random.bounded(1, 48);
    }
    return para;
}

QString randomText(QRandomGenerator &random, bool breaks)
{
    const QString alphabet = QStringLiteral("ab c\\{}\t\u00E9\u20AC\u0416") + (breaks ? QStringLiteral("\n") : QString());
    QString text;
    for (int i = random.bounded(1, 20); i > 0; --i)
        text += alphabet[random.bounded(static_cast<int>(alphabet.size()))];
    return text;
}

// RTF of a table with boundaries on a coarse grid (so that rows partly line up), merges down and sideways,
// paragraph formats and several paragraphs in some cells.
QString randomTableRtf(QRandomGenerator &random)
{
    QString rtf = QStringLiteral("{\\rtf1{\\fonttbl{\\f0\\froman Times New Roman;}{\\f1\\fswiss Arial;}}");
    QList<int> boundaries;
    for (int rows = random.bounded(1, 5), r = 0; r < rows; ++r) {
        rtf += QStringLiteral("\\trowd\\trgaph%1").arg(15 * random.bounded(12));
        // a row often keeps the boundaries of the row before, so that merges down have cells to join
        if (r == 0 || random.bounded(2) == 0) {
            boundaries.clear();
            for (int c = random.bounded(1, 5), x = 0; c > 0; --c)
                boundaries.append(x += 360 * random.bounded(1, 5));
        }
        const int cells = static_cast<int>(boundaries.size());
        for (int c = 0; c < cells; ++c) {
            if (r > 0 && random.bounded(3) == 0)
                rtf += QLatin1String("\\clvmrg");
            else if (random.bounded(3) == 0)
                rtf += QLatin1String("\\clvmgf");
            if (c > 0 && random.bounded(5) == 0)
                rtf += QLatin1String("\\clmrg");
            rtf += QStringLiteral("\\cellx%1").arg(boundaries[c]);
        }
        for (int c = 0; c < cells; ++c) {
            rtf += QLatin1String("\\pard\\intbl");
            if (random.bounded(2))
                rtf += QStringLiteral("\\qc\\li%1\\sa%2").arg(15 * random.bounded(50)).arg(20 * random.bounded(5));
            for (int paras = random.bounded(3); paras > 0; --paras)
                rtf += QStringLiteral("\\f%1\\b%2 x%3\\par ").arg(random.bounded(2)).arg(random.bounded(2)).arg(c);
            rtf += QStringLiteral("\\plain y%1\\cell ").arg(random.bounded(100));
        }
        rtf += QLatin1String("\\row\r\n");
    }
    return rtf + QLatin1Char('}');
}

// Paragraphs with random formats and runs, and now and then a table between them.
void buildRandomDocument(QRandomGenerator &random, QTextDocument &doc)
{
    QTextCursor cursor(&doc);
    for (int paragraphs = random.bounded(1, 8), p = 0; p < paragraphs; ++p) {
        if (random.bounded(3) == 0) {
            QTextBlockFormat block;
            applyParaState(block, randomParaState(random));
            cursor.setBlockFormat(block);
        }
        for (int runs = random.bounded(1, 5); runs > 0; --runs)
            cursor.insertText(randomText(random, random.bounded(6) == 0), charFormatOf(randomCharState(random)));
        if (random.bounded(4) == 0) {
            cursor.insertBlock();
            RtfReader::insert(randomTableRtf(random), cursor);
        }
        if (p + 1 < paragraphs)
            cursor.insertBlock(QTextBlockFormat(), charFormatOf(randomCharState(random)));
    }
}

constexpr std::uint32_t AllParaMasks = Pfm::StartIndent | Pfm::RightIndent | Pfm::Offset | Pfm::Alignment
        | Pfm::TabStops | Pfm::Numbering | Pfm::SpaceBefore | Pfm::SpaceAfter | Pfm::LineSpacing
        | Pfm::NumberingStart | Pfm::NumberingStyle | Pfm::NumberingTab;
constexpr std::uint32_t AllCharMasks = Cfm::Bold | Cfm::Italic | Cfm::Underline | Cfm::StrikeOut | Cfm::Protected
        | Cfm::Color | Cfm::Size | Cfm::Face | Cfm::Offset | Cfm::Charset | Cfm::BackColor | Cfm::UnderlineType
        | Cfm::Weight | Cfm::AllCaps | Cfm::Superscript;

std::string describe(const ParaFormat2 &f)
{
    QString tabs;
    for (int i = 0; i < f.cTabCount; ++i)
        tabs += QString::number(f.rgxTabs[i], 16) + QLatin1Char(' ');
    return QStringLiteral("mask %1 align %2 start %3 right %4 offset %5 tabs [%6] num %7/%8/%9/%10 sb %11 sa %12 "
                          "line %13/%14")
            .arg(f.dwMask, 0, 16).arg(f.wAlignment).arg(f.dxStartIndent).arg(f.dxRightIndent).arg(f.dxOffset)
            .arg(tabs).arg(f.wNumbering).arg(f.wNumberingStart).arg(f.wNumberingStyle).arg(f.wNumberingTab)
            .arg(f.dySpaceBefore).arg(f.dySpaceAfter).arg(f.bLineSpacingRule).arg(f.dyLineSpacing)
            .toStdString();
}

std::string describe(const CharFormat2 &f)
{
    return QStringLiteral("mask %1 effects %2 height %3 offset %4 color %5 back %6 face %7 weight %8 ul %9")
            .arg(f.dwMask, 0, 16).arg(f.dwEffects, 0, 16).arg(f.yHeight).arg(f.yOffset)
            .arg(f.crTextColor, 0, 16).arg(f.crBackColor, 0, 16).arg(f.szFaceName).arg(f.wWeight)
            .arg(f.bUnderlineType)
            .toStdString();
}

// Rows, columns, column widths and every grid place of every table: the cell it belongs to, its boundary and text.
std::string describeTables(const QTextDocument &doc)
{
    QString out;
    for (QTextTable *table : tablesOf(doc)) {
        out += QStringLiteral("table %1x%2 widths").arg(table->rows()).arg(table->columns());
        for (const QTextLength &width : table->format().columnWidthConstraints())
            out += QLatin1Char(' ') + QString::number(width.rawValue());
        out += QLatin1Char('\n');
        for (int r = 0; r < table->rows(); ++r) {
            for (int c = 0; c < table->columns(); ++c) {
                const QTextTableCell cell = table->cellAt(r, c);
                out += QStringLiteral("  %1,%2: cell %3,%4 span %5x%6 x %7 \"%8\"\n")
                               .arg(r).arg(c).arg(cell.row()).arg(cell.column()).arg(cell.rowSpan())
                               .arg(cell.columnSpan()).arg(test::cellBoundary(table, r, c))
                               .arg(cellText(table, r, c));
            }
        }
    }
    return out.toStdString();
}

// Every place of Qt's grid belongs to a cell that covers it.
void expectConsistentGrid(const QTextDocument &doc)
{
    for (QTextTable *table : tablesOf(doc)) {
        for (int r = 0; r < table->rows(); ++r) {
            for (int c = 0; c < table->columns(); ++c) {
                const QTextTableCell cell = table->cellAt(r, c);
                EXPECT_TRUE(cell.row() <= r && r < cell.row() + cell.rowSpan() && cell.column() <= c
                            && c < cell.column() + cell.columnSpan())
                        << r << "," << c << "\n" << describeTables(doc);
            }
        }
    }
}

using test::select;

// Read, write, read: both boxes answer the same for every paragraph and every run, and hold the same tables.
void expectSameAnswers(const QString &rtf)
{
    RichTextBox first;
    first.SetTextRTF(rtf);
    const QString written = first.TextRTF();
    RichTextBox second;
    second.SetTextRTF(written);
    EXPECT_EQ(second.TextRTF().toStdString(), written.toStdString());
    ASSERT_EQ(second.Text().toStdString(), first.Text().toStdString());
    EXPECT_EQ(describeTables(*second.document()), describeTables(*first.document()));
    expectConsistentGrid(*first.document());
    ASSERT_EQ(second.document()->blockCount(), first.document()->blockCount());
    QTextBlock other = second.document()->begin();
    for (QTextBlock block = first.document()->begin(); block.isValid(); block = block.next(), other = other.next()) {
        SCOPED_TRACE(testing::Message() << "paragraph at " << block.position());
        ASSERT_EQ(other.position(), block.position());
        select(first, block.position(), block.length() - 1);
        select(second, block.position(), block.length() - 1);
        EXPECT_EQ(describe(second.paraFormat(AllParaMasks)), describe(first.paraFormat(AllParaMasks)));
        // the caret at the paragraph's start: the format typing would get
        select(first, block.position(), 0);
        select(second, block.position(), 0);
        EXPECT_EQ(describe(second.charFormat(AllCharMasks)), describe(first.charFormat(AllCharMasks)));
        QList<std::pair<int, int>> runs;
        QList<std::pair<int, int>> otherRuns;
        for (auto it = block.begin(); !it.atEnd(); ++it)
            runs.append({it.fragment().position(), it.fragment().length()});
        for (auto it = other.begin(); !it.atEnd(); ++it)
            otherRuns.append({it.fragment().position(), it.fragment().length()});
        EXPECT_EQ(otherRuns, runs);
        for (const auto &[from, length] : std::as_const(runs)) {
            SCOPED_TRACE(testing::Message() << "run at " << from);
            select(first, from, length);
            select(second, from, length);
            EXPECT_EQ(describe(second.charFormat(AllCharMasks)), describe(first.charFormat(AllCharMasks)));
        }
    }
}

} // namespace

TEST(RtfReader, RandomDocumentsRoundTrip)
{
    // the RTF of a built document reads back to the same RTF; write, read, write gives the same RTF; read, write,
    // read gives the same text, the same paraFormat and charFormat answers and the same tables
    QRandomGenerator random(20240611);
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        QTextDocument doc;
        buildRandomDocument(random, doc);
        const QString rtf = RtfWriter::write(doc);
        expectStable(rtf);
        QTextDocument read;
        RtfReader::read(rtf, read);
        EXPECT_EQ(RtfWriter::write(read).toStdString(), rtf.toStdString());
        expectSameAnswers(rtf);
        if (testing::Test::HasFailure()) {
            ADD_FAILURE() << rtf.toStdString();
            break;
        }
    }
}

TEST(RtfReader, InsertedFragmentWithFinalParBreaksTheParagraph)
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    cursor.insertText(QStringLiteral("hello"));
    cursor.setPosition(2);
    RtfReader::insert(QStringLiteral("{\\rtf1 X\\par}"), cursor);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("heX\nllo"));
    cursor.setPosition(0);
    RtfReader::insert(QStringLiteral("{\\rtf1 Y}"), cursor);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("YheX\nllo"));
}

TEST(RtfReader, VerticallyMergedCellsStayMergedThroughRoundTrip)
{
    const QString rtf = test::fixture(QStringLiteral("vertically-merged-cells.rtf"));
    QTextDocument doc;
    RtfReader::read(rtf, doc);
    const auto tables = tablesOf(doc);
    ASSERT_EQ(tables.size(), 1);
    QTextTable *table = tables[0];
    EXPECT_EQ(table->rows(), 3);
    EXPECT_EQ(table->columns(), 2);
    EXPECT_EQ(table->cellAt(0, 0).rowSpan(), 3);
    // the text of a lower merged cell is kept inside the merged cell
    EXPECT_EQ(cellText(table, 0, 0), QStringLiteral("tall\u2029below"));
    EXPECT_EQ(cellText(table, 2, 1), QStringLiteral("c"));

    const QString written = RtfWriter::write(doc);
    EXPECT_EQ(written.count(QLatin1String("\\clvmgf\\cellx1440\\cellx2880")), 1);
    EXPECT_EQ(written.count(QLatin1String("\\clvmrg\\cellx1440\\cellx2880")), 2);
    expectStable(rtf);
    QTextDocument again;
    RtfReader::read(written, again);
    EXPECT_EQ(tablesOf(again)[0]->cellAt(2, 0).rowSpan(), 3);
}

TEST(RtfReader, PictureSizesOutOfRangeAreClampedWithoutOverflow)
{
    // goal sizes near the 32-bit limit, scaled by 100x: reading must neither overflow nor decode a huge image
    QTextDocument doc;
    RtfReader::read(test::fixture(QStringLiteral("picture-scale-overflow.rtf")), doc);
    EXPECT_EQ(doc.toRawText(), QStringLiteral("before \uFFFCafter"));
    const QString written = RtfWriter::write(doc);
    const qsizetype pict = written.indexOf(QLatin1String("{\\pict"));
    ASSERT_GE(pict, 0);
    const QString head = written.mid(pict, written.indexOf(QLatin1Char(' '), pict) - pict);
    EXPECT_TRUE(head.startsWith(QLatin1String("{\\pict\\pngblip\\picw32767\\pich"))) << head.toStdString();
    EXPECT_TRUE(head.contains(QLatin1String("\\picwgoal491505\\pichgoal"))) << head.toStdString();
    expectStable(written);
}

TEST(RtfReader, VerticalMergeOverCellsAlreadyMergedRoundTripsIdentically)
{
    // found by the fuzz target: a vertical merge over rows whose missing cells were merged sideways; filling the
    // cells after the sideways merge reset its spans, so the writer wrote one cell once per column it covered
    const QString rtf = test::fixture(QStringLiteral("vertical-merge-over-merged-cells.rtf"));
    QTextDocument doc;
    RtfReader::read(rtf, doc);
    const auto tables = tablesOf(doc);
    ASSERT_EQ(tables.size(), 1);
    QTextTable *table = tables[0];
    ASSERT_EQ(table->columns(), 3);
    // rows 0 to 2 hold one cell each, merged down: one cell covering three rows and three columns
    EXPECT_EQ(table->cellAt(0, 0).rowSpan(), 3);
    EXPECT_EQ(table->cellAt(0, 0).columnSpan(), 3);
    EXPECT_EQ(table->cellAt(2, 2).row(), 0);
    EXPECT_EQ(table->cellAt(3, 2).column(), 0);
    EXPECT_EQ(table->cellAt(3, 0).columnSpan(), 3);
    EXPECT_EQ(table->cellAt(4, 1).column(), 1);
    EXPECT_EQ(doc.toRawText().count(QLatin1String("b-l")), 1);
    expectStable(rtf);
}

TEST(RtfReader, RowsWithFewerCellsKeepEachCellOnce)
{
    // a row with fewer cells than the table has columns: its last cell spans the rest of the row
    const QString rtf = QStringLiteral(
            "{\\rtf1\\trowd\\cellx2000\\pard\\intbl wide\\cell\\row"
            "\\trowd\\cellx1000\\cellx2000\\cellx3000\\pard\\intbl x\\cell y\\cell z\\cell\\row\\pard\\par}");
    QTextDocument doc;
    RtfReader::read(rtf, doc);
    QTextTable *table = tablesOf(doc).value(0);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->cellAt(0, 0).columnSpan(), 3);
    EXPECT_EQ(table->cellAt(0, 2).column(), 0);
    const QString written = RtfWriter::write(doc);
    EXPECT_EQ(written.count(QLatin1String("wide")), 1) << written.toStdString();
    EXPECT_NE(written.indexOf(QLatin1String("\\trowd\\cellx2000\\pard\\intbl wide\\cell\\row")), -1)
        << written.toStdString();
    expectStable(rtf);
}

TEST(RtfReader, HorizontallyMergedCellsAreReadAsOneWideCell)
{
    // \clmgf starts a merge and \clmrg joins a cell to the one before it, as other word processors write them
    const QString rtf = test::fixture(QStringLiteral("horizontally-merged-cells.rtf"));
    QTextDocument doc;
    RtfReader::read(rtf, doc);
    QTextTable *table = tablesOf(doc).value(0);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rows(), 3);
    ASSERT_EQ(table->columns(), 3);
    struct Expected
    {
        int row;
        int column;
        int span;
        int cellx;
        const char *text;
    };
    const Expected cells[] = {
        {0, 0, 2, 2880, "wide"}, {0, 2, 1, 4320, "right"}, {1, 0, 1, 1440, "a"}, {1, 1, 1, 2880, "b"},
        {2, 0, 1, 1440, "d"},    {2, 1, 2, 4320, "e\u2029more"}, // text in a joined cell is kept below
    };
    for (const Expected &e : cells) {
        SCOPED_TRACE(testing::Message() << e.row << "," << e.column);
        const QTextTableCell cell = table->cellAt(e.row, e.column);
        EXPECT_EQ(cell.column(), e.column);
        EXPECT_EQ(cell.columnSpan(), e.span);
        EXPECT_EQ(test::cellBoundary(table, e.row, e.column), e.cellx);
        EXPECT_EQ(cellText(table, e.row, e.column), QString::fromUtf8(e.text));
    }
    // written as the writer writes any wide cell: one boundary, one \cell
    const QString written = RtfWriter::write(doc);
    const QLatin1String wideRow("\\trowd\\trgaph108\\cellx2880\\cellx4320\\pard\\intbl wide\\cell right\\cell\\row");
    EXPECT_TRUE(written.contains(wideRow)) << written.toStdString();
    EXPECT_EQ(written.indexOf(QLatin1String("\\clm")), -1);
    QTextDocument again;
    RtfReader::read(written, again);
    EXPECT_EQ(tablesOf(again).value(0)->cellAt(0, 1).columnSpan(), 2);
    EXPECT_EQ(tablesOf(again).value(0)->cellAt(2, 2).column(), 1);
}

TEST(RtfReader, InsertingAtTheStartOfAMergedCellKeepsTheMerge)
{
    // a pasted paragraph end sets the mark format of the cell's first block, which is where Qt keeps the spans
    QTextDocument doc;
    RtfReader::read(test::fixture(QStringLiteral("horizontally-merged-cells.rtf")), doc);
    QTextTable *table = tablesOf(doc).value(0);
    ASSERT_NE(table, nullptr);
    QTextCursor cursor = table->cellAt(0, 0).firstCursorPosition();
    RtfReader::insert(QStringLiteral("{\\rtf1 \\b X\\par}"), cursor);
    EXPECT_EQ(table->cellAt(0, 0).columnSpan(), 2);
    EXPECT_EQ(test::cellBoundary(table, 0, 0), 2880);
    EXPECT_EQ(cellText(table, 0, 0), QStringLiteral("X\u2029wide"));
    const QString written = RtfWriter::write(doc);
    EXPECT_EQ(written.count(QLatin1String("wide")), 1) << written.toStdString();
}
