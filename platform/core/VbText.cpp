/*
 * Implements text functions with the runtime's rules: trimming removes only the space character,
 * and Val reads the leading number of a string. Val first drops spaces, tabs and line feeds
 * anywhere in the text. It then reads either an &H or &O literal, which radixValue narrows to 16
 * or 32 signed bits, or an optional sign, digits, a point and an E or D exponent, stopping at the
 * first character that does not fit.
 */
#include "platform/core/VbText.h"

#include <cmath>
#include <cstdint>

namespace qel {

QString LTrim(const QString &text)
{
    qsizetype start = 0;
    // Only U+0020 counts; tabs and other white space are kept.
    while (start < text.size() && text.at(start) == u' ')
        ++start;
    return text.mid(start);
}

QString RTrim(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == u' ')
        --end;
    return text.left(end);
}

QStringView TrimmedView(QStringView text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == u' ')
        --end;
    qsizetype start = 0;
    while (start < end && text.at(start) == u' ')
        ++start;
    // The end is scanned first and the start only up to it, so an all-space text gives an empty
    // view.
    return text.sliced(start, end - start);
}

QString Trim(const QString &text)
{
    const QStringView kept = TrimmedView(text);
    // nothing to remove: the same text, shared
    return kept.size() == text.size() ? text : kept.toString();
}

namespace {

bool isSkipped(QChar c)
{
    // Carriage return is not skipped, so "1\r2" reads as 1 while "1\n2" reads as 12.
    return c == u' ' || c == u'\t' || c == u'\n';
}

double radixValue(const QString &digits, int radix)
{
    std::uint64_t value = 0;
    for (const QChar c : digits) {
        const int digit = QString(c).toInt(nullptr, radix);
        value = value * radix + static_cast<std::uint64_t>(digit);
        // Past 32 bits the value is returned positive and unnarrowed, so &H100000000 gives
        // 4294967296.
        if (value > 0xFFFFFFFFull)
            return static_cast<double>(value);
    }
    // Hexadecimal and octal literals are 16- or 32-bit signed values, so &HFFFF is -1.
    if (value <= 0xFFFF)
        return static_cast<double>(static_cast<std::int16_t>(value));
    // Values from 0x10000 up narrow to 32 bits: &H10000 stays 65536, and &HFFFFFFFF gives -1.
    return static_cast<double>(static_cast<std::int32_t>(value));
}

} // namespace

double Val(const QString &text)
{
    QString compact;
    compact.reserve(text.size());
    for (const QChar c : text) {
        if (!isSkipped(c))
            compact.append(c);
    }

    if (compact.size() >= 2 && compact.at(0) == u'&') {
        const QChar kind = compact.at(1).toUpper();
        // Any other letter after & falls to the decimal reading, which finds no digit at the & and
        // gives 0.
        const int radix = kind == u'H' ? 16 : kind == u'O' ? 8 : 0;
        if (radix != 0) {
            QString digits;
            for (qsizetype i = 2; i < compact.size(); ++i) {
                bool ok = false;
                QString(compact.at(i)).toInt(&ok, radix);
                if (!ok)
                    break;
                digits.append(compact.at(i));
            }
            // "&H" alone or "&HZ" gives 0, and "&H1G" stops at G and gives 1.
            return digits.isEmpty() ? 0.0 : radixValue(digits, radix);
        }
    }

    QString number;
    qsizetype i = 0;
    if (i < compact.size() && (compact.at(i) == u'+' || compact.at(i) == u'-'))
        number.append(compact.at(i++));
    bool digits = false;
    // The unicode() < 128 test keeps to ASCII digits, since isDigit also accepts digits of other
    // scripts.
    while (i < compact.size() && compact.at(i).isDigit() && compact.at(i).unicode() < 128) {
        number.append(compact.at(i++));
        digits = true;
    }
    if (i < compact.size() && compact.at(i) == u'.') {
        number.append(compact.at(i++));
        while (i < compact.size() && compact.at(i).isDigit() && compact.at(i).unicode() < 128) {
            number.append(compact.at(i++));
            digits = true;
        }
    }
    // A sign or point alone, as in "-." or ".", gives 0.
    if (!digits)
        return 0.0;
    // D is read like E and written as e, so "1D3" gives 1000. An exponent without digits, as in
    // "2E+", is dropped and gives 2.
    if (i < compact.size() && (compact.at(i).toUpper() == u'E' || compact.at(i).toUpper() == u'D')) {
        QString exponent = QStringLiteral("e");
        qsizetype j = i + 1;
        if (j < compact.size() && (compact.at(j) == u'+' || compact.at(j) == u'-'))
            exponent.append(compact.at(j++));
        bool expDigits = false;
        while (j < compact.size() && compact.at(j).isDigit() && compact.at(j).unicode() < 128) {
            exponent.append(compact.at(j++));
            expDigits = true;
        }
        if (expDigits)
            number.append(exponent);
    }
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok ? value : 0.0;
}

QString labelCaption(const QString &caption)
{
    QString shown = caption;
    // Only doubled ampersands collapse: "&&Save" shows "&Save", and "&Save" stays as it is.
    shown.replace(QStringLiteral("&&"), QStringLiteral("&"));
    return shown;
}

} // namespace qel
