/*
 * Helpers that writeRtfCharacter uses to turn one character into RTF bytes and words.
 */
#include "platform/richtext/RtfTextOut.h"

namespace qel {

namespace {

// Windows-1252 bytes 0x80 to 0x9F; the five undefined bytes are not written as bytes.
constexpr char16_t HighBytes[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};

} // namespace

int windows1252Byte(char16_t c)
{
    if (c >= 0xA0 && c <= 0xFF)
        return c;
    for (int i = 0; i < 32; ++i) {
        // c != 0 keeps the zero entries from matching U+0000.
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

} // namespace qel
