#pragma once

#include "platform/core/TextCodec.h"
#include "platform/richtext/RtfCodePages.h"
#include "platform/richtext/RtfFileBytes.h"
#include "platform/richtext/RtfWordTable.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <algorithm>
#include <array>

namespace qel {

// The text an RTF reader goes over: either characters, or the bytes of a file, each taken as its Windows-1252
// character when it is reached, so that a file is never held as characters in full.
class RtfInput final
{
public:
    explicit RtfInput(QStringView text)
        : m_text(text)
        , m_size(text.size())
    {
    }
    explicit RtfInput(QByteArrayView bytes)
        : m_bytes(bytes)
        , m_size(bytes.size())
        , m_wide(false)
    {
    }
    // The bytes of a file as its reading reaches them.
    explicit RtfInput(const RtfFileBytes &file)
        : m_file(&file)
        , m_size(file.size())
        , m_wide(false)
    {
    }

    qsizetype size() const { return m_size; }
    QChar operator[](qsizetype i) const { return m_wide ? m_text[i] : charOfByte(byte(i)); }
    // The byte of the code page that a character of the input stands for; -1 for a character of none.
    int byteAt(qsizetype i) const { return m_wide ? inputByte(m_text[i].unicode()) : byte(i); }
    // A piece of the input: a view of the characters, or its bytes as characters in the given store.
    QStringView span(qsizetype from, qsizetype length, QString &store) const
    {
        if (m_wide)
            return m_text.mid(from, length);
        store = fromWindows1252(bytes(from, length));
        return store;
    }
    QString mid(qsizetype from, qsizetype length) const
    {
        QString store;
        return span(from, length, store).toString();
    }
    // The character at a position where it is ASCII, else a number of 0x80 or more: enough for RTF's syntax, whose
    // marks, letters and digits are all ASCII, without taking a byte for its character.
    char16_t asciiAt(qsizetype i) const { return m_wide ? m_text[i].unicode() : byte(i); }
    // Adds a piece of the input that is all ASCII to a text.
    void appendAscii(QString &text, qsizetype from, qsizetype to) const
    {
        if (m_wide) {
            text.append(m_text.sliced(from, to - from));
            return;
        }
        const qsizetype start = text.size();
        text.resize(start + to - from);
        QChar *out = text.data() + start;
        for (qsizetype i = from; i < to; ++i)
            *out++ = QChar(byte(i));
    }
    // The character, and its byte as byteAt gives it, of a position whose asciiAt is given: each character of text
    // is read from the input once.
    QChar characterOf(char16_t at) const { return m_wide ? QChar(at) : charOfByte(static_cast<unsigned char>(at)); }
    int byteOf(char16_t at) const { return m_wide ? inputByte(at) : at; }
    // Whether the input begins with "{\rtf" after blanks.
    bool isRtf() const
    {
        qsizetype i = 0;
        while (i < m_size && (*this)[i].isSpace())
            ++i;
        return i + 5 <= m_size && mid(i, 5) == QLatin1String("{\\rtf");
    }

private:
    unsigned char byte(qsizetype i) const { return m_file ? m_file->at(i) : static_cast<unsigned char>(m_bytes[i]); }
    QByteArrayView view(qsizetype from, qsizetype length) const
    {
        from = std::clamp<qsizetype>(from, 0, m_size);
        return m_bytes.sliced(from, std::clamp<qsizetype>(length, 0, m_size - from));
    }
    QByteArray bytes(qsizetype from, qsizetype length) const
    {
        return m_file ? m_file->mid(from, length) : view(from, length).toByteArray();
    }

    static QChar charOfByte(unsigned char byte)
    {
        static const QString chars = [] {
            QByteArray all(256, Qt::Uninitialized);
            for (int b = 0; b < 256; ++b)
                all[b] = static_cast<char>(b);
            return fromWindows1252(all);
        }();
        return chars[byte];
    }

    QStringView m_text;
    QByteArrayView m_bytes;
    const RtfFileBytes *m_file = nullptr;
    qsizetype m_size = 0;
    bool m_wide = true;
};

constexpr int MaxWordLetters = 32; // the letters of a control word; a longer one is a broken word

// One piece of RTF as the lexer takes it apart. Positions are indexes into the input.
struct RtfToken
{
    enum class Kind {
        End, // the input has ended (a backslash at its very end ends it too)
        Open,
        Close,
        Word, // a control word: ASCII letters (up to MaxWordLetters, else broken), a number, one delimiting blank
        Symbol, // a backslash and a character other than a letter or "'"
        Hex, // \'hh: up to two hex digits
        Bin, // \binN and its N bytes of data, cut short where the input ends
        Text, // one character of text, with the byte it stands for
    };

    Kind kind = Kind::End;
    qsizetype start = 0; // where the token begins
    qsizetype end = 0; // after the token as written: a word without its blank, \binN without its data
    qsizetype letterCount = 0;
    const RtfWord *word = nullptr; // what the reader knows of a word
    bool broken = false; // a word of more than MaxWordLetters letters: nameless, a word of none that readers skip
    bool hasParam = false;
    int param = 0; // a word's number, held within int's range
    bool delimited = false; // a word followed by its blank
    QChar c; // a symbol's or a text's character
    int value = 0; // an escape's value; a text character's byte (-1 for a character of none)
    int digits = 0; // an escape's count of hex digits
    qsizetype dataStart = 0; // where binary data begin
    qsizetype dataSize = 0;
    // A word's letters, the first letterCount of them; left as they are otherwise, as most tokens are one
    // character of text and clearing them cost more than the character's reading.
    std::array<char, MaxWordLetters> letters;

    QLatin1String name() const { return QLatin1String(letters.data(), letterCount); }
};

// Turns RTF into tokens. Every reader of RTF in the layer goes through it: the document's parser, and the
// builder and writers of kept groups.
class RtfLexer final
{
public:
    explicit RtfLexer(RtfInput input, qsizetype from = 0)
        : m_in(input)
        , m_pos(from)
    {
    }

    RtfToken next();
    // Goes over the characters of plain text from here on, up to the position given: printable ASCII other than
    // RTF's marks, each of which next() would give as a text character that stands for itself.
    void skipPlainText(qsizetype until)
    {
        for (const qsizetype end = std::min(until, m_in.size()); m_pos < end && isPlainText(m_in.asciiAt(m_pos));)
            ++m_pos;
    }
    static bool isPlainText(char16_t c) { return c >= 0x20 && c < 0x7F && c != '\\' && c != '{' && c != '}'; }
    // Where the next token begins.
    qsizetype position() const { return m_pos; }
    const RtfInput &input() const { return m_in; }

    // The value of a hex digit, or -1.
    static int hexValue(QChar c)
    {
        const char16_t u = c.unicode();
        if (u >= '0' && u <= '9')
            return u - '0';
        if (u >= 'a' && u <= 'f')
            return u - 'a' + 10;
        if (u >= 'A' && u <= 'F')
            return u - 'A' + 10;
        return -1;
    }

private:
    void escape(RtfToken &token);
    void word(RtfToken &token);

    RtfInput m_in;
    qsizetype m_pos = 0;
};

} // namespace qel
