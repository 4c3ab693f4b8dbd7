#pragma once

#include "platform/richtext/RtfCodePages.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QLatin1String>
#include <QString>
#include <QStringView>
#include <utility>

namespace qel {

// How a text's characters beyond ASCII are written.
enum class RtfBeyondAscii {
    // the code page's bytes where it has the character, else \uN with "?"
    Bytes,
    // \uN, with the code page's bytes (or "?" where it has none) for readers that do not know \uN
    UnicodeAndBytes,
    // \uN with "?": the text may be written where any font is in effect
    Unicode,
};

// What a text is written for.
struct RtfTextCoding
{
    RtfBeyondAscii beyondAscii = RtfBeyondAscii::Bytes;
    int codePage = CodePage::Windows1252; // the code page in which readers take the text's bytes
    CodePages *codePages = nullptr; // encoders of code pages other than Windows-1252
    // a symbol font numbers its glyphs: U+00A0 to U+00FF are written as their byte, U+F020 to U+F0FF as \uN
    // with their byte
    bool symbolFont = false;
    // the text of a paragraph: tabs, line breaks, optional and non-breaking hyphens, direction marks and special
    // spaces as the words readers know them by; elsewhere a control character is its byte
    bool paragraphText = false;
    // an entry of a table (a font name, a list level's text), which a plain ";" would end
    bool tableEntry = false;
};

// The byte of a character in Windows-1252, or -1 where it has none.
int windows1252Byte(char16_t c);
// "\uN" of a character, N as a signed 16-bit number.
QString rtfUnicodeWord(char16_t c);
// "\'hh", the escape of a byte.
QString rtfHexByte(int value);
// The words and symbols RTF has for characters, read both ways: those written are written as these words in a
// paragraph's text; the others are written as the characters they stand for.
struct RtfCharacterWord
{
    const char *word;
    char16_t character;
    bool written;
};
inline constexpr RtfCharacterWord RtfCharacterWords[] = {
    {"\\tab", '\t', true},
    {"\\line", 0x2028, true},
    {"\\-", 0x00AD, true},
    {"\\_", 0x2011, true},
    {"\\~", 0x00A0, false},
    {"\\ltrmark", 0x200E, true},
    {"\\rtlmark", 0x200F, true},
    {"\\zwj", 0x200D, true},
    {"\\zwnj", 0x200C, true},
    {"\\qmspace", 0x2005, true},
    {"\\emspace", 0x2003, true},
    {"\\enspace", 0x2002, true},
    {"\\emdash", 0x2014, false},
    {"\\endash", 0x2013, false},
    {"\\lquote", 0x2018, false},
    {"\\rquote", 0x2019, false},
    {"\\ldblquote", 0x201C, false},
    {"\\rdblquote", 0x201D, false},
    {"\\bullet", 0x2022, false},
};

// The word or symbol RTF has for a character of a paragraph's text ("\tab", "\-"), or null.
const char *rtfCharacterWord(char16_t c);

inline bool isPlainRtfCharacter(char16_t c, const RtfTextCoding &coding)
{
    return c >= 0x20 && c < 0x80 && c != '\\' && c != '{' && c != '}' && !(coding.tableEntry && c == ';');
}

// The one rule by which text goes into RTF: "\", "{" and "}" as control symbols, other printable ASCII as it is,
// control characters as their byte (or their word in a paragraph's text), and the characters beyond ASCII as the
// coding says. The output receives the pieces:
//   literal(QStringView)   printable ASCII that stands as it is; a word before it needs its delimiter
//   symbol(QLatin1String)  a control symbol ("\{", "\-"), which ends itself
//   word(QLatin1String)    a control word ("\tab"), which text after it must be kept apart from
//   hex(int)               a byte as "\'hh"
//   unicode(char16_t, QByteArrayView fallback)   "\uN" and, for readers that do not know it, the fallback bytes
//                          (or "?" where there are none), with the fallback count the output keeps
template <typename Output> void writeRtfCharacter(char16_t c, const RtfTextCoding &coding, Output &out)
{
    if (c == '\\' || c == '{' || c == '}') {
        // as control symbols: as a byte, code pages such as 932 and 949 read 0x5C as their currency sign
        const char symbol[] = {'\\', static_cast<char>(c)};
        out.symbol(QLatin1String(symbol, 2));
        return;
    }
    if (coding.tableEntry && c == ';') {
        out.hex(c);
        return;
    }
    if (coding.paragraphText) {
        if (const char *name = rtfCharacterWord(c)) {
            const QLatin1String text(name);
            if (QChar(text.back()).isLetter())
                out.word(text);
            else
                out.symbol(text);
            return;
        }
    }
    if (c < 0x20) {
        out.hex(c);
        return;
    }
    if (c < 0x80) {
        out.literal(QStringView(&c, 1));
        return;
    }
    if (coding.symbolFont) {
        if (c <= 0xFF && c >= 0xA0) {
            out.hex(c);
            return;
        }
        if (c >= 0xF020 && c <= 0xF0FF) {
            const char glyph = static_cast<char>(c & 0xFF);
            out.unicode(c, QByteArrayView(&glyph, 1));
            return;
        }
    }
    if (coding.beyondAscii == RtfBeyondAscii::Unicode) {
        out.unicode(c, QByteArrayView());
        return;
    }
    char byte = 0;
    QByteArray encoded;
    QByteArrayView bytes;
    if (coding.codePage == CodePage::Windows1252) {
        if (const int value = windows1252Byte(c); value >= 0) {
            byte = static_cast<char>(value);
            bytes = QByteArrayView(&byte, 1);
        }
    } else if (coding.codePages) {
        encoded = coding.codePages->encode(coding.codePage, QStringView(&c, 1));
        bytes = encoded;
    }
    if (coding.beyondAscii == RtfBeyondAscii::Bytes && !bytes.isEmpty()) {
        for (const char b : bytes)
            out.hex(static_cast<unsigned char>(b));
        return;
    }
    out.unicode(c, bytes);
}

template <typename Output> void writeRtfText(QStringView text, const RtfTextCoding &coding, Output &out)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isPlainRtfCharacter(text[i].unicode(), coding)) {
            // a stretch of printable ASCII goes out in one piece
            qsizetype end = i + 1;
            while (end < text.size() && isPlainRtfCharacter(text[end].unicode(), coding))
                ++end;
            out.literal(text.sliced(i, end - i));
            i = end - 1;
            continue;
        }
        writeRtfCharacter(text[i].unicode(), coding, out);
    }
}

// Text written into a string of its own (a font name, a list's label), where the fallback after \uN is one
// character: a byte, or "?" where the character has none or more.
class RtfTextString final
{
public:
    explicit RtfTextString(QString &out)
        : m_out(out)
    {
    }

    void literal(QStringView text)
    {
        if (std::exchange(m_needDelimiter, false))
            m_out += QLatin1Char(' ');
        m_out += text;
    }
    void symbol(QLatin1String text)
    {
        m_out += text;
        m_needDelimiter = false;
    }
    void word(QLatin1String text)
    {
        m_out += text;
        m_needDelimiter = true;
    }
    void hex(int byte)
    {
        m_out += rtfHexByte(byte);
        m_needDelimiter = false;
    }
    void unicode(char16_t c, QByteArrayView fallback)
    {
        m_out += rtfUnicodeWord(c);
        m_out += fallback.size() == 1 ? rtfHexByte(static_cast<unsigned char>(fallback.front())) : QStringLiteral("?");
        m_needDelimiter = false;
    }

private:
    QString &m_out;
    bool m_needDelimiter = false;
};

// The text written by the one rule into a string of its own.
inline QString rtfText(QStringView text, const RtfTextCoding &coding)
{
    QString out;
    RtfTextString output(out);
    writeRtfText(text, coding, output);
    return out;
}

} // namespace qel
