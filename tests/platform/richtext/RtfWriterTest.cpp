/*
 * Checks the RTF that RtfWriter produces from a QTextDocument: the header and font table, the
 * paragraph marks, character escaping, underline words, a picture read by RtfReader and written
 * back, a selection written as a fragment, and output handed on in parts. Each test builds a
 * document through QTextCursor, using charFormatOf to turn an RtfCharState into a character
 * format, then searches the written RTF for exact control words and counts.
 */
#include "platform/richtext/RtfWriter.h"

#include "platform/richtext/RtfFormatMap.h"
#include "platform/richtext/RtfReader.h"
#include "tests/platform/richtext/RtfTestSupport.h"

#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace qel;

namespace {

// Makes a document holding one run of text in the format of `state` and writes the whole of it, so
// each test sees that run's RTF.
QString writeText(const QString &text, const RtfCharState &state = RtfCharState())
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    cursor.insertText(text, charFormatOf(state));
    return RtfWriter::write(doc);
}

} // namespace

TEST(RtfWriter, HeaderAndFontTableComeFirstAndEndAtFirstSemicolonBraceBrace)
{
    RtfCharState arial;
    arial.font = QStringLiteral("Arial");
    QTextDocument doc;
    QTextCursor cursor(&doc);
    cursor.insertText(QStringLiteral("a"), charFormatOf(RtfCharState()));
    cursor.insertText(QStringLiteral("b"), charFormatOf(arial));
    const QString rtf = RtfWriter::write(doc);

    EXPECT_TRUE(rtf.startsWith(QLatin1String("{\\rtf1\\ansi\\ansicpg1252\\deff0")));
    const QString head = test::fontTableHead(rtf);
    EXPECT_TRUE(head.endsWith(QLatin1String("{\\f1\\fswiss\\fcharset0 Arial;")));
    EXPECT_TRUE(head.contains(QLatin1String("{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}")));
    // the table holds no nested group, and nothing before it holds ";}}"
    const QString table = head.mid(head.indexOf(QLatin1String("{\\fonttbl")) + 9);
    // Two braces after "{\fonttbl": one opens the f0 entry and one opens the f1 entry, so neither
    // font entry holds a nested group.
    EXPECT_EQ(table.count(QLatin1Char('{')), 2);
    // The font table closes on ";}}", and the empty colour table comes straight after it.
    EXPECT_TRUE(rtf.contains(QLatin1String(";}}\r\n{\\colortbl ;}\r\n")));
}

TEST(RtfWriter, EveryParagraphEndsWithParAndNoOtherParWord)
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    cursor.insertText(QStringLiteral("one\ntwo\n\nfour"));
    const QString rtf = RtfWriter::write(doc);
    // The text makes four blocks ("one", "two", an empty one, "four"), so four \par marks are
    // expected, the last paragraph's included.
    EXPECT_EQ(rtf.count(QLatin1String("\\par\r\n")), 4);
    // Matches \par followed by any lowercase letter except d, so \pard is allowed but any longer
    // word that starts with \par fails the test.
    const QRegularExpression otherPar(QStringLiteral(R"(\\par(?!d)[a-z])"));
    EXPECT_FALSE(otherPar.match(rtf).hasMatch());
    EXPECT_EQ(rtf.count(QLatin1String("\\pard")), 1) << "paragraph properties are written again only when they change";
}

TEST(RtfWriter, EscapesAndEncodesCharacters)
{
    const struct
    {
        QString text;
        QString written;
    } cases[] = {
        {QStringLiteral("a\\b"), QStringLiteral(" a\\\\b")},
        {QStringLiteral("{x}"), QStringLiteral("\\fs24\\{x\\}")},
        {QString(QChar(0xE9)), QStringLiteral("\\'e9")},
        {QString(QChar(0x20AC)), QStringLiteral("\\'80")},
        {QString(QChar(0x00A0)), QStringLiteral("\\'a0")},
        {QString(QChar(0x0416)), QStringLiteral("\\u1046?")},
        {QString(QChar(0xFFFD)), QStringLiteral("\\u-3?")},
        {QString::fromUcs4(U"\U0001F600"), QStringLiteral("\\u-10179?\\u-8704?")},
        {QStringLiteral("a\tb"), QStringLiteral(" a\\tab b")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_TRUE(writeText(c.text).contains(c.written)) << writeText(c.text).toStdString();
    }
}

TEST(RtfWriter, SameFormatRunIsNeverSplitSoPlaceholdersStayFindable)
{
    // 5000 x's, then a literal backslash and "tr". The escaped backslash must follow the x's
    // directly, so the run is written as one piece.
    QString longText(5000, QLatin1Char('x'));
    longText += QStringLiteral("\\tr");
    const QString rtf = writeText(longText);
    EXPECT_TRUE(rtf.contains(QString(5000, QLatin1Char('x')) + QStringLiteral("\\\\tr")));
}

TEST(RtfWriter, UnderlineKindsKeepTheirWords)
{
    const std::pair<UnderlineKind, const char *> cases[] = {
        {UnderlineKind::Single, "\\ul "},      {UnderlineKind::Double, "\\uldb "},    {UnderlineKind::Dotted, "\\uld "},
        {UnderlineKind::Dash, "\\uldash "},    {UnderlineKind::DashDot, "\\uldashd "}, {UnderlineKind::DashDotDot, "\\uldashdd "},
        {UnderlineKind::Thick, "\\ulth "},     {UnderlineKind::Wave, "\\ulwave "},    {UnderlineKind::Word, "\\ulword "},
    };
    for (const auto &[kind, word] : cases) {
        SCOPED_TRACE(word);
        RtfCharState state;
        state.underline = kind;
        EXPECT_TRUE(writeText(QStringLiteral("u"), state).contains(QLatin1String(word)));
    }
}

TEST(RtfWriter, PictureHeadEndsAtFirstBlankWithGoalSize)
{
    // The picture's data is the hex text between the blank that ends its control words and the
    // closing brace.
    const QString rtf = QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\pict\\pngblip\\picw2\\pich1\\picwgoal1440\\pichgoal720 "
                                       "89504e470d0a1a0a}\\par}");
    QTextDocument doc;
    RtfReader::read(rtf, doc);
    const QString out = RtfWriter::write(doc);
    const qsizetype p = out.indexOf(QLatin1String("{\\pict"));
    ASSERT_GE(p, 0);
    const qsizetype blank = out.indexOf(QLatin1Char(' '), p);
    const QString head = out.mid(p, blank - p);
    EXPECT_EQ(head, QStringLiteral("{\\pict\\pngblip\\picw2\\pich1\\picwgoal1440\\pichgoal720"));
    EXPECT_EQ(out.mid(blank + 1, out.indexOf(QLatin1Char('}'), p) - blank - 1), QStringLiteral("89504e470d0a1a0a"));
}

TEST(RtfWriter, FragmentEndsWithParOnlyWhenSelectionHoldsParagraphEnd)
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    cursor.insertText(QStringLiteral("abc\ndef"));
    // Positions 0 to 2 cover "ab", with no paragraph end. Positions 1 to 5 cover "bc", the break
    // and "d", so the fragment holds one \par.
    EXPECT_FALSE(RtfWriter::write(doc, QtPosition(0), QtPosition(2)).contains(QLatin1String("\\par\r\n")));
    EXPECT_EQ(RtfWriter::write(doc, QtPosition(1), QtPosition(5)).count(QLatin1String("\\par\r\n")), 1);
}

TEST(RtfWriter, WritingInPartsGivesTheSameTextWithTheFontsOfItsEnd)
{
    // long enough to be handed on in several parts, with a font and a colour first used at the very end
    QTextDocument doc;
    QTextCursor cursor(&doc);
    const QString line = QStringLiteral("A paragraph of a long document, caf\u00E9 \u20AC. ").repeated(8);
    for (int i = 0; i < 6000; ++i) {
        cursor.insertText(line, charFormatOf(RtfCharState()));
        cursor.insertBlock();
    }
    RtfCharState last;
    last.font = QStringLiteral("Courier New");
    last.color = qRgb(0x12, 0x34, 0x56);
    cursor.insertText(QStringLiteral("the end"), charFormatOf(last));
    // writeBytes gives the head and the body apart. Their concatenation is what writeTo must hand
    // on.
    const RtfWriter::Bytes whole = RtfWriter::writeBytes(doc);
    ASSERT_GT(whole.body.size(), 2 * 1024 * 1024);

    QList<QByteArray> parts;
    EXPECT_TRUE(RtfWriter::writeTo(doc, [&parts](QByteArrayView part) {
        parts.append(part.toByteArray());
        return true;
    }));
    EXPECT_GT(parts.size(), 2);
    EXPECT_EQ(parts.join(), whole.head + whole.body);
    // The first part already names a font that is used only in the last run.
    EXPECT_TRUE(parts.first().contains("Courier New"));

    // a write that fails is told, however much comes after it
    int writes = 0;
    // The callback fails only on its second call, and writeTo still reports false.
    EXPECT_FALSE(RtfWriter::writeTo(doc, [&writes](QByteArrayView) { return ++writes != 2; }));
}
