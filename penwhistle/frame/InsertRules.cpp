/*
 * Computes, without widgets, the text that the Insert commands produce: dates and times in fixed
 * formats, the sample sentences, a web-page skeleton, a CSS span for the selection's font, and the
 * character code typed for Insert Unicode. formatDateTime scans its format once from left to
 * right. It groups runs of one letter and lets a preceding hour field turn m into minutes. The
 * separators, names and designators come from the locale it is given. Every lookup by index
 * returns an empty string outside its range.
 */
#include "penwhistle/frame/InsertRules.h"

#include <QDateTime>
#include <QLocale>
#include <array>

namespace penwhistle {

namespace {

constexpr char16_t DefaultDateSeparator = u'/';
constexpr char16_t DefaultTimeSeparator = u':';
// Unicode's last scalar value and the surrogate block; unicodeCodeOf rejects anything beyond the
// first or inside the second.
constexpr char32_t LastScalar = 0x10FFFF;
constexpr char32_t FirstSurrogate = 0xD800;
constexpr char32_t LastSurrogate = 0xDFFF;
constexpr int HoursPerHalfDay = 12;

const QString DesignatorCode = QStringLiteral("AMPM");

// Item 1 is the sortable form with the time.
const std::array<const char *, DateTimeFormatCount> DateTimeFormats
    = {"M/D/YYYY h:mm AMPM", "YYYY-MM-DD hh:mm:ss", "YYYY-MM-DD", "M/D/YY", "D MMMM YYYY", "MMM. D, YY", "D MMM YY",
        "DDDD, MMMM D, YYYY", "YYYYMMDD", "D/M/YYYY", "YYYY MMMM DD", "hh:mm:ss", "h:mm:ss AMPM", "hh:mm", "h:mm AMPM"};

struct SampleSentence
{
    const char *caption;
    const char *text;
};

// Captions keep "&" for the menu's access key. Each text ends in a blank, so sentences inserted
// one after another stay apart.
const std::array<SampleSentence, SampleSentenceCount> SampleSentences = {{
    {"&The Quick Brown Fox..", "The quick brown fox jumps over the lazy dog. "},
    {"&Jackdaws..Quartz", "Jackdaws love my big sphinx of quartz. "},
    {"&How Razorback-jumping Frogs..", "How razorback-jumping frogs can level six piqued gymnasts! "},
    {"&Cozy Lummox..", "Cozy lummox gives smart squid who asks for job pen. "},
    {"Lorem Ipsum..",
        "Lorem ipsum dolor sit amet, consectetur adipisicing elit, sed do eiusmod tempor incididunt ut labore et "
        "dolore magna aliqua. Ut enim ad minim veniam, quis nostrud exercitation ullamco laboris nisi ut aliquip ex "
        "ea commodo consequat. Duis aute irure dolor in reprehenderit in voluptate velit esse cillum dolore eu "
        "fugiat nulla pariatur. Excepteur sint occaecat cupidatat non proident, sunt in culpa qui officia deserunt "
        "mollit anim id est laborum. "},
}};

// Finds the separator a locale's format uses: the first character outside quotes that is neither a
// letter nor a space. A quote toggles quoting, so in "d 'de' MMMM" the quoted text is skipped. For
// example, "dd.MM.yy" gives '.', and a format with no such character gives the fallback.
QChar firstSign(const QString &format, char16_t fallback)
{
    bool quoted = false;
    for (const QChar c : format) {
        if (c == u'\'') {
            quoted = !quoted;
            continue;
        }
        if (!quoted && !c.isLetter() && !c.isSpace())
            return c;
    }
    return QChar(fallback);
}

QString twoDigits(int value)
{
    // Pads to a width of 2 with '0': 7 gives "07", while 123 stays "123".
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// A number with a leading zero when the field is written twice ("DD", "hh").
QString field(int value, qsizetype run)
{
    return run >= 2 ? twoDigits(value) : QString::number(value);
}

} // namespace

QString dateTimeFormat(int index)
{
    if (index < 0 || index >= DateTimeFormatCount)
        return QString();
    return QString::fromLatin1(DateTimeFormats[static_cast<size_t>(index)]);
}

QChar dateSeparator(const QLocale &locale)
{
    return firstSign(locale.dateFormat(QLocale::ShortFormat), DefaultDateSeparator);
}

QChar timeSeparator(const QLocale &locale)
{
    return firstSign(locale.timeFormat(QLocale::ShortFormat), DefaultTimeSeparator);
}

QString formatDateTime(const QDateTime &when, const QString &format, const QLocale &locale)
{
    const QDate date = when.date();
    const QTime time = when.time();
    // This is decided once for the whole format, so AMPM anywhere makes every h field count from 1
    // to 12.
    const bool halfDays = format.contains(DesignatorCode, Qt::CaseInsensitive);
    QString out;
    bool afterHour = false; // "m" after an hour field counts minutes, not months
    for (qsizetype i = 0; i < format.size();) {
        // AMPM is tested before single letters, so its A, M, P and M are never read as fields, a
        // month run among them.
        if (format.mid(i, DesignatorCode.size()).compare(DesignatorCode, Qt::CaseInsensitive) == 0) {
            out += time.hour() < HoursPerHalfDay ? locale.amText() : locale.pmText();
            i += DesignatorCode.size();
            continue;
        }
        const QChar code = format.at(i).toLower();
        qsizetype run = 1;
        // A run is the stretch of one letter in either case: "MMMM" has a run of 4, and "Mm" a run
        // of 2.
        while (i + run < format.size() && format.at(i + run).toLower() == code)
            ++run;
        switch (code.unicode()) {
        case u'd':
            if (run <= 2)
                out += field(date.day(), run);
            else
                out += locale.dayName(date.dayOfWeek(), run == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            afterHour = false;
            break;
        case u'm':
            // In "h:mm", the ':' is handled below and leaves afterHour set, so mm counts minutes.
            // Every date field and the seconds clear the flag, so in "M/D/YYYY" the M counts the
            // month.
            if (afterHour)
                out += field(time.minute(), run);
            else if (run <= 2)
                out += field(date.month(), run);
            else
                out += locale.monthName(date.month(), run == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            afterHour = false;
            break;
        case u'y':
            // year % 100 keeps the last two digits, padded: a year ending in 5 gives "05". Three
            // or more y write the whole year.
            out += run <= 2 ? twoDigits(date.year() % 100) : QString::number(date.year());
            afterHour = false;
            break;
        case u'h': {
            int hour = time.hour();
            if (halfDays) {
                // With AMPM, hour 13 gives 13 % 12 = 1, and hour 0 gives 0, which then becomes 12.
                hour %= HoursPerHalfDay;
                if (hour == 0)
                    hour = HoursPerHalfDay;
            }
            out += field(hour, run);
            afterHour = true;
            break;
        }
        case u's':
            out += field(time.second(), run);
            afterHour = false;
            break;
        case u'/':
            // A run of separators repeats the locale's separator, so "//" gives two of them.
            out += QString(run, dateSeparator(locale));
            break;
        case u':':
            out += QString(run, timeSeparator(locale));
            break;
        default:
            // Any other character, blanks and punctuation included, is copied as it stands,
            // together with its whole run.
            out += format.mid(i, run);
            break;
        }
        i += run;
    }
    return out;
}

QString sampleSentenceCaption(int index)
{
    const bool known = index >= 0 && index < SampleSentenceCount;
    return known ? QString::fromLatin1(SampleSentences[static_cast<size_t>(index)].caption) : QString();
}

QString sampleSentence(int index)
{
    const bool known = index >= 0 && index < SampleSentenceCount;
    return known ? QString::fromLatin1(SampleSentences[static_cast<size_t>(index)].text) : QString();
}

QString startingHtml()
{
    static const char *const lines[] = {"<!--Place DOCTYPE declaration here-->", "<html>", "<head>",
        "<title>Title</title>", "<meta name=\"keywords\" content=\"\" />", "<meta name=\"description\" content=\"\" />",
        "</head>", "<body>", "<div>", "</div>", "</body>", "</html>"};
    QStringList joined;
    for (const char *line : lines)
        joined << QString::fromLatin1(line);
    return joined.join(QStringLiteral("\r\n"));
}

QString currentFontSpan(const SelectionFont &font)
{
    QString declarations;
    if (font.alignment) {
        static const char *const alignments[] = {"left", "right", "center"};
        // An alignment outside 0 to 2, or a mixed one, writes no text-align.
        if (*font.alignment >= 0 && *font.alignment <= 2)
            declarations += QStringLiteral("text-align:") + QLatin1String(alignments[*font.alignment]) + u';';
    }
    // value_or treats a mixed value as off for bold, italic, underline and strike-through alike.
    if (font.bold.value_or(false))
        declarations += QStringLiteral("font-weight:bold;");
    if (font.italic.value_or(false))
        declarations += QStringLiteral("font-style:italic;");
    QStringList lines;
    if (font.underline.value_or(false))
        lines << QStringLiteral("underline");
    if (font.strikethru.value_or(false))
        lines << QStringLiteral("line-through");
    // Underline and strike-through share one property: "text-decoration:underline line-through;".
    if (!lines.isEmpty())
        declarations += QStringLiteral("text-decoration:") + lines.join(u' ') + u';';
    // a size written as a plain number: 12, 10.5
    const QString size = font.size ? QString::number(*font.size) : QString();
    // For size 12, name Serif and bold, the result is <span style="font: 12pt
    // 'Serif';font-weight:bold;"></span>.
    return QStringLiteral("<span style=\"font: ") + size + QStringLiteral("pt '") + font.name.value_or(QString())
        + QStringLiteral("';") + declarations + QStringLiteral("\"></span>");
}

std::optional<char32_t> unicodeCodeOf(const QString &answer)
{
    const QString text = answer.trimmed();
    bool ok = false;
    qlonglong code = 0;
    // "&H" with hexadecimal digits in either case: "&H41" and "&h41" both give 0x41, and the
    // decimal "65" gives the same code. Text that is not a number makes ok false.
    if (text.startsWith(QStringLiteral("&H"), Qt::CaseInsensitive))
        code = text.mid(2).toLongLong(&ok, 16);
    else
        code = text.toLongLong(&ok, 10);
    // Zero, negative numbers, values past 0x10FFFF and the surrogates 0xD800 to 0xDFFF all give
    // nothing.
    if (!ok || code < 1 || code > LastScalar || (code >= FirstSurrogate && code <= LastSurrogate))
        return std::nullopt;
    return static_cast<char32_t>(code);
}

} // namespace penwhistle
