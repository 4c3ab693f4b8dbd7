/*
 * Converts between bytes and text for Windows-1252 and UTF-8 files, and splits text into lines. In
 * Windows-1252, bytes map to the code point of the same value, except 0x80 to 0x9F, which both
 * directions look up in HighControls. decodeText tries strict UTF-8 first and falls back to that
 * mapping for the whole input.
 */
#include "platform/core/TextCodec.h"

#include <QStringDecoder>

#include <array>

namespace qel {

namespace {

// The characters of bytes 0x80 to 0x9F; the five undefined bytes map to the C1 controls of the same value.
constexpr std::array<char16_t, 32> HighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

QString fromWindows1252(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        // Byte 0x85 reads HighControls[5]; every other byte keeps its value as the code point,
        // giving one character per byte.
        if (value >= 0x80 && value <= 0x9F)
            text.append(QChar(HighControls[value - 0x80]));
        else
            text.append(QChar(value));
    }
    return text;
}

QByteArray toWindows1252(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
            bytes.append(static_cast<char>(code));
            continue;
        }
        char out = '?';
        // A linear search of the 32 entries, where the index found gives back the byte. Anything
        // not found, such as U+0100 or each half of a surrogate pair, becomes '?'.
        for (std::size_t i = 0; i < HighControls.size(); ++i) {
            if (HighControls[i] == code) {
                out = static_cast<char>(0x80 + i);
                break;
            }
        }
        bytes.append(out);
    }
    return bytes;
}

QString decodeText(const QByteArray &bytes)
{
    QByteArray body = bytes;
    if (body.startsWith("\xEF\xBB\xBF"))
        body.remove(0, 3);
    // The body is decoded as one chunk, and any invalid sequence sets hasError. That sends the
    // entire text, not just the bad part, to Windows-1252.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(body);
    if (!decoder.hasError())
        return text;
    return fromWindows1252(body);
}

QStringList splitLines(const QString &text)
{
    QStringList lines;
    QString current;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            lines.append(current);
            current.clear();
            // CR LF ends one line, but LF CR ends two.
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
        } else {
            current.append(c);
        }
    }
    // Only a non-empty tail is added: "a\n" gives one line, "a\n\n" gives two with the second
    // empty, and an empty text gives an empty list.
    if (!current.isEmpty())
        lines.append(current);
    return lines;
}

} // namespace qel
