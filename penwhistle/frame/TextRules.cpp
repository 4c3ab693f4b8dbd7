/*
 * Text helpers for the edit, go and text tool commands. They turn an input-box answer into a
 * 32-bit number, reverse text by what a reader sees as characters, word the Count Occurrences
 * message, and keep the fixed table of quote steps. None of them touches a widget or keeps state,
 * so callers pass strings in and get values back.
 */
#include "penwhistle/frame/TextRules.h"

#include "platform/core/VbRound.h"

#include <QLocale>
#include <QStringList>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <cmath>
#include <limits>

namespace penwhistle {

std::optional<std::int32_t> vbLongOf(const QString &answer)
{
    bool ok = false;
    // The C locale makes a dot the decimal separator whatever the user's locale is.
    const double value = QLocale::c().toDouble(answer.trimmed(), &ok);
    if (!ok)
        return std::nullopt;
    if (!std::isfinite(value))
        return std::nullopt;
    // Clamping before rounding keeps a huge answer such as 1e20 inside long long. It comes out as
    // 4e9, which the range check then turns down instead of letting it overflow.
    const long long rounded = qel::vbRoundLong(std::clamp(value, -4e9, 4e9));
    if (rounded < std::numeric_limits<std::int32_t>::min() || rounded > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(rounded);
}

QString reversedText(const QString &text)
{
    QStringList pieces;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype from = 0;
    // toNextBoundary gives -1 past the last boundary, so each loop takes the piece between two
    // boundaries; "ab" gives the pieces "a" and "b".
    while (graphemes.toNextBoundary() >= 0) {
        const qsizetype to = graphemes.position();
        pieces << text.mid(from, to - from);
        from = to;
    }
    QString reversed;
    reversed.reserve(text.size());
    for (auto piece = pieces.crbegin(); piece != pieces.crend(); ++piece)
        reversed += *piece;
    return reversed;
}

QString occurrencesText(const QString &searched, int count, bool inSelection)
{
    const QString where
        = inSelection ? QStringLiteral(" in the current selection.") : QStringLiteral(" in the current document.");
    const QString quoted = QStringLiteral("The string \u201C") + searched + QStringLiteral("\u201D");
    // Only a count of exactly 1 gets the singular wording; 0 reads "appears 0 times".
    if (count == 1)
        return quoted + QStringLiteral(" occurs 1 time") + where;
    return quoted + QStringLiteral(" appears ") + QString::number(count) + QStringLiteral(" times") + where;
}

std::span<const QuoteStep> straightQuoteSteps()
{
    // The array is static so the span it returns stays valid after the call. The order matters:
    // the bare-quote steps that put in closing quotes come after the steps for a quote after a
    // blank, a tab or a paragraph end, because running them first would already have closed those
    // quotes.
    static const QuoteStep steps[] = {
        {0, 1, u"'", u"\u2018"},
        {0, 1, u"\"", u"\u201C"},
        {0, -1, u" '", u" \u2018"},
        {0, -1, u"\t'", u"\t\u2018"},
        {0, -1, u"\r'", u"\r\u2018"},
        {0, -1, u"'", u"\u2019"},
        {0, -1, u" \"", u" \u201C"},
        {0, -1, u"\t\"", u"\t\u201C"},
        {0, -1, u"\r\"", u"\r\u201C"},
        {0, -1, u"\"", u"\u201D"},
    };
    return steps;
}

} // namespace penwhistle
