#include "platform/richtext/RtfLexer.h"

#include <limits>

namespace qel {

namespace {

bool isAsciiLetter(char16_t u)
{
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

// Only ASCII digits make a number: RTF knows no others.
bool isAsciiDigit(char16_t u)
{
    return u >= '0' && u <= '9';
}

} // namespace

RtfToken RtfLexer::next()
{
    RtfToken token;
    const qsizetype n = m_in.size();
    token.start = m_pos;
    if (m_pos >= n) {
        token.end = m_pos;
        return token;
    }
    const char16_t c = m_in.asciiAt(m_pos);
    if (c == '{' || c == '}') {
        token.kind = c == '{' ? RtfToken::Kind::Open : RtfToken::Kind::Close;
        token.c = QChar(c);
        token.end = ++m_pos;
        return token;
    }
    if (c != '\\') {
        token.kind = RtfToken::Kind::Text;
        token.c = m_in.characterOf(c);
        token.value = m_in.byteOf(c);
        token.end = ++m_pos;
        return token;
    }
    if (m_pos + 1 >= n) {
        // a backslash at the very end would escape the closing brace
        token.end = ++m_pos;
        return token;
    }
    if (isAsciiLetter(m_in.asciiAt(m_pos + 1)))
        word(token);
    else
        escape(token);
    return token;
}

void RtfLexer::escape(RtfToken &token)
{
    const qsizetype n = m_in.size();
    const QChar symbol = m_in[m_pos + 1];
    m_pos += 2;
    if (symbol == QLatin1Char('\'')) {
        token.kind = RtfToken::Kind::Hex;
        while (token.digits < 2 && m_pos < n && hexValue(m_in[m_pos]) >= 0) {
            token.value = token.value * 16 + hexValue(m_in[m_pos]);
            ++m_pos;
            ++token.digits;
        }
    } else {
        token.kind = RtfToken::Kind::Symbol;
        token.c = symbol;
    }
    token.end = m_pos;
}

void RtfLexer::word(RtfToken &token)
{
    const qsizetype n = m_in.size();
    qsizetype j = m_pos + 1;
    for (char16_t u; j < n && token.letterCount < MaxWordLetters && isAsciiLetter(u = m_in.asciiAt(j)); ++j)
        token.letters[token.letterCount++] = static_cast<char>(u);
    // a word longer than a word may be is broken: all its letters (and its number) are its own, and it means nothing
    token.broken = j < n && isAsciiLetter(m_in.asciiAt(j));
    if (token.broken) {
        token.letterCount = 0;
        while (j < n && isAsciiLetter(m_in.asciiAt(j)))
            ++j;
    }
    token.word = &rtfWord(token.name());
    const bool negative = j + 1 < n && m_in.asciiAt(j) == '-' && isAsciiDigit(m_in.asciiAt(j + 1));
    if (negative)
        ++j;
    const qsizetype digits = j;
    long long value = 0;
    for (char16_t u; j < n && isAsciiDigit(u = m_in.asciiAt(j)); ++j) {
        if (value < std::numeric_limits<int>::max())
            value = value * 10 + (u - '0');
    }
    token.hasParam = j > digits;
    value = std::min<long long>(value, std::numeric_limits<int>::max());
    token.param = static_cast<int>(negative ? -value : value);
    token.end = j;
    token.delimited = j < n && m_in.asciiAt(j) == ' ';
    const qsizetype after = token.delimited ? j + 1 : j;
    if (token.word->id == RtfWordId::Bin && token.hasParam) {
        // binary data are never read as RTF: their length as given, cut short where the input ends
        token.kind = RtfToken::Kind::Bin;
        token.dataStart = after;
        token.dataSize = std::clamp<qsizetype>(token.param, 0, n - after);
        m_pos = after + token.dataSize;
        return;
    }
    token.kind = RtfToken::Kind::Word;
    m_pos = after;
}

} // namespace qel
