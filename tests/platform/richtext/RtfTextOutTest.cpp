/*
 * Tests of rtfText, which turns a string into RTF text under an RtfTextCoding. Small helpers build
 * codings that each set one field, a table-driven test checks each escape rule through rtfText
 * directly, and the last two tests read RTF with RtfReader and check what RtfWriter writes back
 * for a kept footnote group and a kept style sheet.
 */
#include "platform/richtext/RtfTextOut.h"

#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"

#include <QRegularExpression>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace qel;

namespace {

// Defaults to Windows-1252, so a case that names no code page writes single bytes from that page.
RtfTextCoding coding(RtfBeyondAscii beyondAscii, int codePage = CodePage::Windows1252)
{
    // Only the two given fields change; every other field keeps the default an RtfTextCoding()
    // has.
    RtfTextCoding text;
    text.beyondAscii = beyondAscii;
    text.codePage = codePage;
    return text;
}

// Marks the text as a paragraph's, which turns tabs, hyphens, breaks and special spaces into their
// control words.
RtfTextCoding paragraphText()
{
    RtfTextCoding text;
    text.paragraphText = true;
    return text;
}

// Marks the text as a table entry, where a plain semicolon would end the entry.
RtfTextCoding tableEntry()
{
    RtfTextCoding text;
    text.tableEntry = true;
    return text;
}

// Built on coding() so the code page stays Windows-1252 while symbolFont changes how glyph
// characters are written.
RtfTextCoding symbolFont(RtfBeyondAscii beyondAscii)
{
    RtfTextCoding text = coding(beyondAscii);
    text.symbolFont = true;
    return text;
}

} // namespace

TEST(RtfTextOut, WritesEveryCharacterByTheOneRule)
{
    // The codings below hold this object's address, so it must stay alive for as long as the cases
    // are run.
    CodePages codePages;
    RtfTextCoding shiftJis = coding(RtfBeyondAscii::Bytes, 932);
    shiftJis.codePages = &codePages;
    // A copy of the Shift-JIS coding that differs only in writing Unicode with a byte fallback, so
    // the last case can compare the two.
    RtfTextCoding shiftJisUnicode = shiftJis;
    shiftJisUnicode.beyondAscii = RtfBeyondAscii::UnicodeAndBytes;
    const struct
    {
        const char *name;
        QString text;
        RtfTextCoding coding;
        QString written;
    } cases[] = {
        {"backslash and braces as control symbols", QStringLiteral("a\\{b}"), RtfTextCoding(),
            QStringLiteral("a\\\\\\{b\\}")},
        {"a control character as its byte", QStringLiteral("x\x01y\tz"), RtfTextCoding(),
            QStringLiteral("x\\'01y\\'09z")},
        {"a paragraph's tab as its word, kept apart from the text", QStringLiteral("a\tb"), paragraphText(),
            QStringLiteral("a\\tab b")},
        {"a paragraph's hyphens, line break, marks and spaces as their words",
            QStringLiteral("a\u00AD\u2011\u2028\u200E\u200F\u200D\u200C\u2005\u2003\u2002b"), paragraphText(),
            QStringLiteral("a\\-\\_\\line\\ltrmark\\rtlmark\\zwj\\zwnj\\qmspace\\emspace\\enspace b")},
        {"a semicolon in a table entry as its byte", QStringLiteral("Semi;colon"), tableEntry(),
            QStringLiteral("Semi\\'3bcolon")},
        {"a semicolon elsewhere as it is", QStringLiteral("Semi;colon"), RtfTextCoding(), QStringLiteral("Semi;colon")},
        {"Windows-1252 bytes, else Unicode", QStringLiteral("caf\u00E9 \u20AC \u0416"), coding(RtfBeyondAscii::Bytes),
            QStringLiteral("caf\\'e9 \\'80 \\u1046?")},
        {"Unicode with the Windows-1252 byte as the fallback", QStringLiteral("\u00E9\u4E2D"),
            coding(RtfBeyondAscii::UnicodeAndBytes), QStringLiteral("\\u233\\'e9\\u20013?")},
        {"Unicode only", QStringLiteral("\u00E9"), coding(RtfBeyondAscii::Unicode), QStringLiteral("\\u233?")},
        {"a symbol font's glyphs by their numbers", QStringLiteral("\u00B7\uF0B7"),
            symbolFont(RtfBeyondAscii::UnicodeAndBytes), QStringLiteral("\\'b7\\u-3913\\'b7")},
        {"the bytes of a code page of two-byte characters", QStringLiteral("\u3042"), shiftJis,
            QStringLiteral("\\'82\\'a0")},
        {"two bytes are no fallback in a string read with one", QStringLiteral("\u3042"), shiftJisUnicode,
            QStringLiteral("\\u12354?")},
    };
    // SCOPED_TRACE adds each case's name to any failure message, so a single loop can report which
    // rule broke.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rtfText(c.text, c.coding), c.written);
    }
}

// A group kept as it came (a footnote here) holds paragraph text too: its characters are written as the
// document's own paragraphs write them, but for the characters beyond ASCII, which it writes as \uN whatever the
// font.
TEST(RtfTextOut, AKeptGroupWritesItsCharactersAsTheParagraphsDo)
{
    // The same text goes into both the paragraph and the footnote through the two %1 markers, so
    // the two written forms can be compared piece by piece.
    const QString text = QStringLiteral("soft\\'adhy tab\\'09x \\{b\\} back\\\\slash {\\f1 \\'fd\\'fe heb}");
    QTextDocument doc;
    RtfReader::read(QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Times New Roman;}"
                                   "{\\f1\\fcharset177 David;}}\\pard\\f0 %1{\\footnote %1}\\par}")
                        .arg(text),
        doc);
    const QString written = RtfWriter::write(doc);
    // The output is split at the footnote's start. The paragraph is everything before it and the
    // kept group is everything after, and each expected escape must appear in both halves.
    const qsizetype note = written.indexOf(QLatin1String("{\\footnote"));
    ASSERT_GE(note, 0) << written.toStdString();
    const QString paragraph = written.left(note);
    const QString kept = written.mid(note);
    for (const char *escape : {"soft\\-hy", "tab\\tab x", "\\{b\\} back\\\\slash", "\\ltrmark\\rtlmark  heb"}) {
        SCOPED_TRACE(escape);
        EXPECT_TRUE(paragraph.contains(QLatin1String(escape))) << written.toStdString();
        EXPECT_TRUE(kept.contains(QLatin1String(escape))) << written.toStdString();
    }
}

// A semicolon escaped in a kept table (a style's name) stays escaped: plain, it would end the entry.
TEST(RtfTextOut, AKeptStyleSheetKeepsAnEscapedSemicolonInAName)
{
    QTextDocument doc;
    RtfReader::read(QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}"
                                   "{\\stylesheet{\\fs24 Normal;}{\\s1\\b Head\\'3bing;}}\\pard\\s1 x\\par}"),
        doc);
    // The style name's \'3b must still be escaped in the output; the style sheet is only checked
    // for the whole entry.
    const QString written = RtfWriter::write(doc);
    EXPECT_TRUE(written.contains(QLatin1String("{\\s1\\b Head\\'3bing;}"))) << written.toStdString();
}
