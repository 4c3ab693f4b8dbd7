#include "platform/richtext/RtfTextOut.h"

#include <QHash>

namespace qel {

namespace {

// Windows-1252 bytes 0x80 to 0x9F; the five undefined bytes are not written as bytes.
constexpr char16_t HighBytes[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};

// The words and symbols RTF has for characters. Those written are written as these words in a paragraph's text;
// the others are written as the characters they stand for.
struct RtfCharacterWord
{
    const char *word;
    char16_t character;
    bool written;
};
constexpr RtfCharacterWord RtfCharacterWords[] = {
    {"\\tab", '\t', true},       {"\\line", 0x2028, true},     {"\\-", 0x00AD, true},
    {"\\_", 0x2011, true},        {"\\~", 0x00A0, false},       {"\\ltrmark", 0x200E, true},
    {"\\rtlmark", 0x200F, true},  {"\\zwj", 0x200D, true},      {"\\zwnj", 0x200C, true},
    {"\\qmspace", 0x2005, true},  {"\\emspace", 0x2003, true},  {"\\enspace", 0x2002, true},
    {"\\emdash", 0x2014, false},  {"\\endash", 0x2013, false},  {"\\lquote", 0x2018, false},
    {"\\rquote", 0x2019, false},  {"\\ldblquote", 0x201C, false}, {"\\rdblquote", 0x201D, false},
    {"\\bullet", 0x2022, false},
};

} // namespace

int windows1252Byte(char16_t c)
{
    if (c >= 0xA0 && c <= 0xFF)
        return c;
    for (int i = 0; i < 32; ++i) {
        if (HighBytes[i] == c && c != 0)
            return 0x80 + i;
    }
    return -1;
}

QString rtfUnicodeWord(char16_t c)
{
    return QStringLiteral("\\u%1").arg(static_cast<qint16>(c));
}

QString rtfHexByte(int value)
{
    static constexpr char Digits[] = "0123456789abcdef";
    const QChar text[] = {QLatin1Char('\\'), QLatin1Char('\''), QLatin1Char(Digits[(value >> 4) & 0xF]),
                          QLatin1Char(Digits[value & 0xF])};
    return QString(text, 4);
}

const char *rtfCharacterWord(char16_t c)
{
    for (const RtfCharacterWord &word : RtfCharacterWords) {
        if (word.character == c && word.written)
            return word.word;
    }
    return nullptr;
}

char16_t rtfWordCharacter(const QString &name)
{
    static const QHash<QString, char16_t> characters = [] {
        QHash<QString, char16_t> words;
        for (const RtfCharacterWord &word : RtfCharacterWords)
            words.insert(QLatin1String(word.word + 1), word.character);
        return words;
    }();
    return characters.value(name, 0);
}

} // namespace qel
