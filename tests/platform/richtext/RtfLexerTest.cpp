/*
 * Checks the RTF lexer token by token, the byte source that reads a file in parts, and the table
 * that maps a control word's letters to an id, flags and kinds. Each lexer case is turned into
 * short lines by described() and tokensOf(). tokensOf() pulls tokens until End and then requires
 * the lexer to stand at the input's end, so a case passes only if every character was consumed.
 * Token offsets, binary data and file reads are checked against positions counted by hand in the
 * input.
 */
#include "platform/richtext/RtfLexer.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace qel;

namespace {

// A token as a short line: its kind and what it holds.
QString described(const RtfToken &token, const RtfInput &input)
{
    switch (token.kind) {
    case RtfToken::Kind::Open:
        return QStringLiteral("{");
    case RtfToken::Kind::Close:
        return QStringLiteral("}");
    case RtfToken::Kind::Word: {
        // A broken word is shown without letters. The expected line "broken word -12 _" for a
        // 34-letter word shows that name() adds nothing for it, while its number is still kept.
        QString line = (token.broken ? QStringLiteral("broken word") : QStringLiteral("word ")) + token.name();
        if (token.hasParam)
            line += QLatin1Char(' ') + QString::number(token.param);
        // The trailing " _" marks a word that consumed one delimiting blank. The file test's "word
        // f 1" has none because a byte, not a blank, follows it.
        return token.delimited ? line + QStringLiteral(" _") : line;
    }
    case RtfToken::Kind::Symbol:
        return QStringLiteral("symbol ") + token.c;
    case RtfToken::Kind::Hex:
        // The value is printed in base 16 with the count of digits read, so "\'ABC" shows as "hex
        // ab/2" followed by a text token for C.
        return QStringLiteral("hex %1/%2").arg(token.value, 0, 16).arg(token.digits);
    case RtfToken::Kind::Bin:
        // Binary data are not held in the token; they are sliced from the input by dataStart and
        // dataSize.
        return QStringLiteral("bin ") + input.mid(token.dataStart, token.dataSize);
    case RtfToken::Kind::Text:
        // The number after the character is its byte: 128 for €, and -1 for a character that has
        // none, as the last lexer case expects.
        return QStringLiteral("text %1 %2").arg(token.c).arg(token.value);
    case RtfToken::Kind::End:
        break;
    }
    return QStringLiteral("end");
}

QStringList tokensOf(const RtfInput &input)
{
    RtfLexer lexer(input);
    QStringList tokens;
    for (RtfToken token = lexer.next(); token.kind != RtfToken::Kind::End; token = lexer.next())
        tokens.append(described(token, input));
    // Every input must be read to its end, including a trailing lone backslash and a \bin count
    // that runs past the input.
    EXPECT_EQ(lexer.position(), input.size());
    return tokens;
}

struct LexerCase
{
    const char *name;
    QString input;
    QStringList tokens;
};

} // namespace

TEST(RtfLexer, TurnsInputIntoTokens)
{
    const LexerCase cases[] = {
        {"group with a word and text", QStringLiteral("{\\rtf1 Hi}"),
            {"{", "word rtf 1 _", "text H 72", "text i 105", "}"}},
        {"negative numbers", QStringLiteral("\\li-360\\fi-5x"), {"word li -360", "word fi -5", "text x 120"}},
        {"a number past int's range is held at its top", QStringLiteral("\\fs99999999999 "), {"word fs 2147483647 _"}},
        {"a minus without a digit is text", QStringLiteral("\\li-\\b0"), {"word li", "text - 45", "word b 0"}},
        // only ASCII digits make a number, as RTF has it
        {"a minus before another script's digit is text", QStringLiteral("\\li-\u0663"),
            {"word li", "text - 45", QStringLiteral("text \u0663 -1")}},
        {"a word of 32 letters", QStringLiteral("\\abcdefghijklmnopqrstuvwxyzabcdef1 x"),
            {"word abcdefghijklmnopqrstuvwxyzabcdef 1 _", "text x 120"}},
        {"a longer word is broken, with all its letters and its number",
            QStringLiteral("\\abcdefghijklmnopqrstuvwxyzabcdefgh-12 x"), {"broken word -12 _", "text x 120"}},
        {"only one blank delimits a word", QStringLiteral("\\par  x"), {"word par _", "text   32", "text x 120"}},
        {"control symbols", QStringLiteral("\\~\\-\\_\\{\\}\\\\\\*\\\n"),
            {"symbol ~", "symbol -", "symbol _", "symbol {", "symbol }", "symbol \\", "symbol *", "symbol \n"}},
        {"escaped bytes take up to two hex digits", QStringLiteral("\\'e9\\'4\\'zz\\'ABC"),
            {"hex e9/2", "hex 4/1", "hex 0/0", "text z 122", "text z 122", "hex ab/2", "text C 67"}},
        {"binary data are not read as RTF", QStringLiteral("{\\bin4 a{}b}"), {"{", "bin a{}b", "}"}},
        {"binary data end where the input ends", QStringLiteral("\\bin10 ab\\}"), {"bin ab\\}"}},
        {"binary data without a blank", QStringLiteral("\\bin2xyz"), {"bin xy", "text z 122"}},
        {"a negative count gives no data", QStringLiteral("\\bin-3 x"), {"bin ", "text x 120"}},
        {"bin without a number is a word", QStringLiteral("\\bin x"), {"word bin _", "text x 120"}},
        {"unbalanced braces", QStringLiteral("}}{"), {"}", "}", "{"}},
        {"a backslash at the end stands for nothing", QStringLiteral("a\\"), {"text a 97"}},
        {"text characters carry their bytes", QStringLiteral("\u00e9\u20ac\u4e00\t"),
            {QStringLiteral("text \u00e9 233"), QStringLiteral("text \u20ac 128"), QStringLiteral("text \u4e00 -1"),
                "text \t 9"}},
    };
    for (const LexerCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Joining the lines with "|" compares each case as one string, so a failure prints the
        // whole token sequence.
        EXPECT_EQ(tokensOf(RtfInput(c.input)).join(QLatin1Char('|')).toStdString(),
            c.tokens.join(QLatin1Char('|')).toStdString());
    }
}

TEST(RtfLexer, ReadsTheBytesOfAFileAsTheirCharacters)
{
    // The length is given because the data hold a NUL byte, which would end a plain C string; 16
    // covers every byte up to the last brace.
    const QByteArray bytes("{\\f1\x80\xe9\\bin3 \x00}\xff}", 16);
    // \bin3 takes NUL, } and 0xFF as data, which mid() shows as U+0000, } and U+00FF, while the
    // text byte 0x80 came out as € with the value 128.
    EXPECT_EQ(tokensOf(RtfInput(QByteArrayView(bytes))).join(QLatin1Char('|')).toStdString(),
        QStringList({"{", "word f 1", QStringLiteral("text \u20ac 128"), QStringLiteral("text \u00e9 233"),
                        QStringLiteral("bin ") + QChar(0) + QStringLiteral("}\u00ff"), "}"})
            .join(QLatin1Char('|'))
            .toStdString());
}

TEST(RtfLexer, TellsWhereEachTokenStandsInTheInput)
{
    const QString input = QStringLiteral("{\\b1 x\\'41\\bin2 ab}");
    RtfLexer lexer {RtfInput(input)};
    const RtfToken open = lexer.next();
    const RtfToken word = lexer.next();
    // Offsets count characters: "{" is 0, so the word spans 1 to 4, before its blank, while
    // position() has already passed that blank to 5.
    EXPECT_EQ(word.start, 1);
    EXPECT_EQ(input.mid(word.start, word.end - word.start).toStdString(), "\\b1");
    EXPECT_EQ(lexer.position(), 5); // after the delimiting blank
    lexer.next(); // x
    const RtfToken hex = lexer.next();
    EXPECT_EQ(input.mid(hex.start, hex.end - hex.start).toStdString(), "\\'41");
    const RtfToken bin = lexer.next();
    EXPECT_EQ(input.mid(bin.start, bin.end - bin.start).toStdString(), "\\bin2");
    // "\bin2" spans 10 to 15 and its blank is at 15, so the data begin at 16 and the two bytes end
    // at 18, where the closing brace stands.
    EXPECT_EQ(bin.dataStart, 16);
    EXPECT_EQ(lexer.position(), 18);
    EXPECT_EQ(open.end, 1);
}

TEST(RtfFileBytes, ReadsAFileInPartsAndAgainAfterLettingThemGo)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("long.rtf"));
    QByteArray content = "{\\rtf1 ";
    // Repeats until the content passes 700,000 bytes, so the file holds both offset 262,144 and
    // offset 600,000.
    for (int i = 0; content.size() < 700'000; ++i)
        content += "caf\xE9 " + QByteArray::number(i) + ' ';
    content += '}';
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::WriteOnly));
    ASSERT_EQ(written.write(content), content.size());
    written.close();

    auto file = std::make_unique<QFile>(path);
    ASSERT_TRUE(file->open(QIODevice::ReadOnly));
    RtfFileBytes bytes(std::move(file));
    const RtfInput input(bytes);
    ASSERT_EQ(input.size(), content.size());
    EXPECT_TRUE(input.isRtf());
    // across the parts, before and after the parts behind a position are let go
    const qsizetype across = 262'144 - 3;
    for (const qsizetype release : {qsizetype(0), qsizetype(600'000)}) {
        SCOPED_TRACE(release);
        // After releaseBefore, reads before the released position must still return the right
        // bytes, fetched from the file again.
        bytes.releaseBefore(release);
        EXPECT_EQ(bytes.mid(across, 10), content.mid(across, 10));
        EXPECT_EQ(input.mid(7, 5), QStringLiteral("caf\u00E9 "));
        EXPECT_EQ(input[content.size() - 1], QLatin1Char('}'));
        // "{\rtf1 " is 7 bytes, so "caf\xE9" fills offsets 7 to 10 and byte 10 is 0xE9; mid(7, 5)
        // shows that byte as é.
        EXPECT_EQ(input.byteAt(10), 0xE9);
    }

    // a file cut short while it is read gives blanks where its bytes are gone
    QFile cut(path);
    // The file is shortened through a second handle while bytes still reads from its own open
    // handle.
    ASSERT_TRUE(cut.resize(300'000));
    // Releasing everything sends the next read back to the file, which now ends at 300,000. Of the
    // four bytes from 299,998, two exist and two come back as blanks.
    bytes.releaseBefore(content.size());
    EXPECT_EQ(bytes.mid(299'998, 4), content.mid(299'998, 2) + "  ");
}

TEST(RtfWordTable, KnowsEachWordByItsLettersOnly)
{
    struct WordCase
    {
        const char *name;
        RtfWordId id;
        std::uint16_t flags;
    };
    const WordCase cases[] = {
        {"b", RtfWordId::B, 0},
        {"field", RtfWordId::Field, RtfWord::OpensOwnGroup | RtfWord::ReadOnce},
        {"footnote", RtfWordId::Footnote, RtfWord::MarkerDestination | RtfWord::OpensOwnGroup},
        {"info", RtfWordId::Unknown, RtfWord::HeadDestination | RtfWord::OpensOwnGroup},
        {"chatn", RtfWordId::Chatn, RtfWord::CommentLead | RtfWord::CommentPart},
        {"brdrcf", RtfWordId::Brdrcf, RtfWord::TableWord | RtfWord::ColorNumber},
        {"brdrt", RtfWordId::OtherBorder, RtfWord::TableWord},
        {"box", RtfWordId::OtherBorder, RtfWord::TableWord},
        // border words the table holds by their beginning, including ones no table lists
        {"brdrdash", RtfWordId::BorderKind, RtfWord::TableWord},
        {"brdrsomenewkind", RtfWordId::BorderKind, RtfWord::TableWord},
        {"trbrdrl", RtfWordId::RowBorder, RtfWord::TableWord},
        // letters differ in case, or a word is cut short: unknown
        {"B", RtfWordId::Unknown, 0},
        {"fiel", RtfWordId::Unknown, 0},
        {"fieldx", RtfWordId::Unknown, 0},
        {"", RtfWordId::Unknown, 0},
    };
    for (const WordCase &c : cases) {
        SCOPED_TRACE(c.name);
        // rtfWord gives a reference for every name, the empty one included. Letters it does not
        // hold give the id Unknown.
        const RtfWord &word = rtfWord(QLatin1String(c.name));
        EXPECT_EQ(word.id, c.id);
        // Flags are compared whole, so a word must carry exactly the listed flags and no others.
        EXPECT_EQ(word.flags, c.flags);
    }
}

TEST(RtfWordTable, GivesTheKindsThatWordsNameWithoutAnIdOfTheirOwn)
{
    EXPECT_EQ(rtfWord(QLatin1String("ulthdashdd")).underline, UnderlineKind::Thick);
    EXPECT_EQ(rtfWord(QLatin1String("ulnone")).underline, UnderlineKind::None);
    // underline is an optional: ulnone holds the kind None, while ulc holds no value at all.
    EXPECT_FALSE(rtfWord(QLatin1String("ulc")).underline.has_value());
    EXPECT_EQ(rtfWord(QLatin1String("qd")).alignment, 3);
    // A word that names no alignment gives -1 rather than 0.
    EXPECT_EQ(rtfWord(QLatin1String("b")).alignment, -1);
    EXPECT_EQ(rtfWord(QLatin1String("pnucrm")).numbering, 6);
    EXPECT_EQ(rtfWord(QLatin1String("emdash")).character, u'\x2014');
    // Control symbols are looked up in the same table; "~" gives the no-break space.
    EXPECT_EQ(rtfWord(QLatin1String("~")).character, u'\x00A0');
    EXPECT_EQ(rtfWord(QLatin1String("paperw")).page, RtfPageWord::Document);
    EXPECT_EQ(rtfWord(QLatin1String("sectd")).page, RtfPageWord::SectionDefaults);
    EXPECT_EQ(rtfWord(QLatin1String("pgnstarts")).page, RtfPageWord::Section);
    EXPECT_EQ(rtfWord(QLatin1String("chftn")).marker, MarkerKind::Footnote);
    EXPECT_EQ(rtfWord(QLatin1String("headerf")).marker, MarkerKind::Header);
    EXPECT_EQ(rtfWord(QLatin1String("rxe")).marker, MarkerKind::Other);
}
