#include "platform/richtext/RtfLexer.h"

#include <limits>

namespace qel {

namespace {

bool isAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

// Only ASCII digits make a number: RTF knows no others.
bool isAsciiDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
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
    const QChar c = m_in[m_pos];
    if (c == QLatin1Char('{') || c == QLatin1Char('}')) {
        token.kind = c == QLatin1Char('{') ? RtfToken::Kind::Open : RtfToken::Kind::Close;
        token.c = c;
        token.end = ++m_pos;
        return token;
    }
    if (c != QLatin1Char('\\')) {
        token.kind = RtfToken::Kind::Text;
        token.c = c;
        token.value = m_in.byteAt(m_pos);
        token.end = ++m_pos;
        return token;
    }
    if (m_pos + 1 >= n) {
        // a backslash at the very end would escape the closing brace
        token.end = ++m_pos;
        return token;
    }
    if (isAsciiLetter(m_in[m_pos + 1]))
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
    const qsizetype letters = m_pos + 1;
    qsizetype j = letters;
    while (j < n && isAsciiLetter(m_in[j]) && j - letters < 32)
        ++j;
    token.name = m_in.letters(letters, j - letters);
    const bool negative = j + 1 < n && m_in[j] == QLatin1Char('-') && isAsciiDigit(m_in[j + 1]);
    if (negative)
        ++j;
    const qsizetype digits = j;
    long long value = 0;
    while (j < n && isAsciiDigit(m_in[j])) {
        if (value < std::numeric_limits<int>::max())
            value = value * 10 + (m_in[j].unicode() - '0');
        ++j;
    }
    token.hasParam = j > digits;
    value = std::min<long long>(value, std::numeric_limits<int>::max());
    token.param = static_cast<int>(negative ? -value : value);
    token.end = j;
    token.delimited = j < n && m_in[j] == QLatin1Char(' ');
    const qsizetype after = token.delimited ? j + 1 : j;
    if (token.name == QLatin1String("bin") && token.hasParam) {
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
