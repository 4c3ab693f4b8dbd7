#pragma once

#include <QChar>
#include <QString>
#include <optional>

class QDateTime;
class QLocale;

namespace penwhistle {

// What the Insert menu's commands put into a document, free of widgets.

// Insert > Date and Time has one item per format, item i writing the present time in format i.
inline constexpr int DateTimeFormatCount = 15;
QString dateTimeFormat(int index);

// A date and time written in a format of the kind "M/D/YYYY h:mm AMPM" (letters in either case): D, DD, DDD,
// DDDD the day, its two digits, the weekday's short and full name; M, MM, MMM, MMMM the month likewise; YY, YYYY
// the year; h, hh the hour, from 1 to 12 where the format holds AMPM; m, mm after an hour the minutes; s, ss the
// seconds; AMPM the morning or afternoon designator. "/" and ":" are the locale's date and time separators; every
// other character stands for itself. Names and designators are the locale's.
QString formatDateTime(const QDateTime &when, const QString &format, const QLocale &locale);

// The locale's separators: the first sign in its short date (time) format; "/" (":") when it has none.
QChar dateSeparator(const QLocale &locale);
QChar timeSeparator(const QLocale &locale);

// Insert > Dummy Text: five sample sentences, each with a trailing blank; index 0 to 4.
inline constexpr int SampleSentenceCount = 5;
QString sampleSentenceCaption(int index);
QString sampleSentence(int index);

// The printable ASCII characters, "!" to "~".
inline constexpr char16_t FirstKeyboardSymbol = 33;
inline constexpr char16_t LastKeyboardSymbol = 126;

// The skeleton of a web page, its lines joined by CR LF.
QString startingHtml();

// What the selection's font is, each value missing where the selection mixes it.
struct SelectionFont
{
    std::optional<double> size;
    std::optional<QString> name;
    std::optional<int> alignment; // 0 left, 1 right, 2 centre
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<bool> strikethru;
};

// An empty span whose style describes the font: <span style="font: 12pt 'Times New Roman';..."></span>.
QString currentFontSpan(const SelectionFont &font);

// The character code typed for Insert Unicode: a Unicode scalar value (1 to 0x10FFFF, no surrogate) written as
// a decimal number or as "&H" and hexadecimal digits; nothing for any other answer.
std::optional<char32_t> unicodeCodeOf(const QString &answer);

} // namespace penwhistle
