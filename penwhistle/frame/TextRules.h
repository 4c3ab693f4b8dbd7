#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <span>

namespace penwhistle {

// The edit, go and text tool commands' rules, free of widgets.

// An input box's answer read as a 32-bit whole number, as a number assigned to a Long is read: blanks around it
// allowed, fractions rounded with halves to even; nothing for a text that is no number or one out of range.
std::optional<std::int32_t> vbLongOf(const QString &answer);

// The text in reverse order of what a reader sees as characters: a character with its combining marks, a
// surrogate pair, an emoji sequence and a paragraph end each stay one piece.
QString reversedText(const QString &text);

// The information line of Count Occurrences: "The string “s” occurs 1 time in the current document." or
// "... appears n times in the current selection."
QString occurrencesText(const QString &searched, int count, bool inSelection);

// One step of Replace Straight Quotes: the range it searches, what it finds and what it puts in.
struct QuoteStep
{
    int start = 0;
    int end = -1;
    const char16_t *find = u"";
    const char16_t *replacement = u"";
};
// The ten steps in their order: a quote at the very start, after a blank, a tab or a paragraph end opens; every
// other quote closes.
std::span<const QuoteStep> straightQuoteSteps();

} // namespace penwhistle
