// What the Insert commands write: dates and times, sample text, the start of a web page, font information as CSS
// and characters by code.
#include "penwhistle/frame/InsertRules.h"

#include <QDateTime>
#include <QLocale>
#include <gtest/gtest.h>

using namespace penwhistle;

namespace {

// A fixed afternoon instant: hour 14 shows as 2 with PM in the 12-hour formats, and month 3 and
// day 5 show either padded (03, 05) or bare (3, 5) depending on the pattern.
const QDateTime Thursday(QDate(2026, 3, 5), QTime(14, 7, 9));

} // namespace

TEST(DateTimeFormats, EachFormatWritesThursdayAfternoonInUsEnglish)
{
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    // One expected string per format index, in the order dateTimeFormat returns the patterns;
    // format 0, for example, writes month/day/year and then the 12-hour time without seconds, so
    // 14:07 becomes 2:07 PM.
    const char *const expected[DateTimeFormatCount] = {"3/5/2026 2:07 PM", "2026-03-05 14:07:09", "2026-03-05",
        "3/5/26", "5 March 2026", "Mar. 5, 26", "5 Mar 26", "Thursday, March 5, 2026", "20260305", "5/3/2026",
        "2026 March 05", "14:07:09", "2:07:09 PM", "14:07", "2:07 PM"};
    for (int i = 0; i < DateTimeFormatCount; ++i) {
        SCOPED_TRACE(dateTimeFormat(i).toStdString());
        EXPECT_EQ(formatDateTime(Thursday, dateTimeFormat(i), us), QString::fromUtf8(expected[i]));
    }
    // An index one past the last format yields an empty pattern.
    EXPECT_EQ(dateTimeFormat(DateTimeFormatCount), QString());
}

TEST(DateTimeFormats, EachFormatWritesThursdayAfternoonInGerman)
{
    // "." between the parts of a date, German names; the designator is the locale's own
    const QLocale german(QLocale::German, QLocale::Germany);
    // The PM designator and the short month name are read from the locale at run time, so these
    // expectations hold whatever text the locale data gives for them.
    const QString pm = german.pmText();
    // The '/' of a pattern becomes the locale's date separator, so 3/5/2026 is written 3.5.2026,
    // while the '-' forms and the digits-only form stay as written.
    const QString expected[DateTimeFormatCount] = {QStringLiteral("3.5.2026 2:07 ") + pm,
        QStringLiteral("2026-03-05 14:07:09"), QStringLiteral("2026-03-05"), QStringLiteral("3.5.26"),
        QStringLiteral("5 März 2026"), german.monthName(3, QLocale::ShortFormat) + QStringLiteral(". 5, 26"),
        QStringLiteral("5 ") + german.monthName(3, QLocale::ShortFormat) + QStringLiteral(" 26"),
        QStringLiteral("Donnerstag, März 5, 2026"), QStringLiteral("20260305"), QStringLiteral("5.3.2026"),
        QStringLiteral("2026 März 05"), QStringLiteral("14:07:09"), QStringLiteral("2:07:09 ") + pm,
        QStringLiteral("14:07"), QStringLiteral("2:07 ") + pm};
    for (int i = 0; i < DateTimeFormatCount; ++i) {
        SCOPED_TRACE(dateTimeFormat(i).toStdString());
        EXPECT_EQ(formatDateTime(Thursday, dateTimeFormat(i), german), expected[i]);
    }
}

TEST(DateTimeFormats, SeparatorsNamesAndDesignatorsComeFromTheLocale)
{
    const QLocale finnish(QLocale::Finnish, QLocale::Finland);
    // Asserted first because the expectations below rely on Finnish writing '.' between hours,
    // minutes and seconds; each ':' of the pattern is replaced by it, giving 14.07.09.
    ASSERT_EQ(timeSeparator(finnish), QLatin1Char('.'));
    EXPECT_EQ(formatDateTime(Thursday, QStringLiteral("hh:mm:ss"), finnish), QStringLiteral("14.07.09"));
    EXPECT_EQ(formatDateTime(Thursday, QStringLiteral("M/D/YYYY h:mm AMPM"), finnish),
        QStringLiteral("3.5.2026 2.07 ") + finnish.pmText());

    const QLocale german(QLocale::German, QLocale::Germany);
    // Day and month names come from the locale, but the order stays the pattern's: DDDD, MMMM D
    // gives Donnerstag, März 5 rather than a German date order.
    EXPECT_EQ(formatDateTime(Thursday, QStringLiteral("DDDD, MMMM D, YYYY"), german),
        QStringLiteral("Donnerstag, März 5, 2026"));
    EXPECT_EQ(formatDateTime(Thursday, QStringLiteral("D/M/YYYY hh:mm"), german), QStringLiteral("5.3.2026 14:07"));
}

TEST(DateTimeFormats, TheHourAfterMidnightIsTwelveWithTheDesignator)
{
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    // Hour 0 in 12-hour form is written 12 with AM, while the 24-hour hh keeps 00.
    const QDateTime midnight(QDate(2026, 3, 5), QTime(0, 5, 0));
    EXPECT_EQ(formatDateTime(midnight, QStringLiteral("h:mm AMPM"), us), QStringLiteral("12:05 AM"));
    EXPECT_EQ(formatDateTime(midnight, QStringLiteral("hh:mm"), us), QStringLiteral("00:05"));
    // Hour 12 stays 12 and takes PM; the lower-case ampm token still writes the locale's PM as it
    // is given.
    const QDateTime noon(QDate(2026, 3, 5), QTime(12, 30, 0));
    EXPECT_EQ(formatDateTime(noon, QStringLiteral("h:mm ampm"), us), QStringLiteral("12:30 PM"));
}

TEST(SampleText, SentencesEndInABlankAndLoremIpsumIsWhole)
{
    EXPECT_EQ(sampleSentence(0), QStringLiteral("The quick brown fox jumps over the lazy dog. "));
    // The caption keeps its & access marker and its two closing dots as stored.
    EXPECT_EQ(sampleSentenceCaption(2), QStringLiteral("&How Razorback-jumping Frogs.."));
    EXPECT_EQ(sampleSentence(3), QStringLiteral("Cozy lummox gives smart squid who asks for job pen. "));
    const QString lorem = sampleSentence(4);
    // The count of 447 includes the closing blank, which the lorem passage ends with just as the
    // shorter sentences do.
    EXPECT_EQ(lorem.size(), 447);
    EXPECT_TRUE(lorem.startsWith(QStringLiteral("Lorem ipsum dolor sit amet, consectetur adipisicing elit")));
    EXPECT_TRUE(lorem.endsWith(QStringLiteral("id est laborum. ")));
    // An index out of range gives an empty string.
    EXPECT_EQ(sampleSentence(SampleSentenceCount), QString());
}

TEST(StartingHtml, TwelveLinesWithoutALineEndAfterTheLast)
{
    const QString html = startingHtml();
    // a CR LF after the last line would split off a thirteenth
    const QStringList lines = html.split(QStringLiteral("\r\n"));
    // Twelve pieces means eleven CR LF pairs between the lines.
    ASSERT_EQ(lines.size(), 12);
    EXPECT_EQ(lines[0], QStringLiteral("<!--Place DOCTYPE declaration here-->"));
    // The keywords and description tags are left with empty content to be filled in.
    EXPECT_EQ(lines[4], QStringLiteral("<meta name=\"keywords\" content=\"\" />"));
    EXPECT_EQ(lines[5], QStringLiteral("<meta name=\"description\" content=\"\" />"));
    EXPECT_EQ(lines[11], QStringLiteral("</html>"));
}

TEST(CurrentFontSpan, TheStyleNamesSizeFontAlignmentAndDecorations)
{
    struct Case
    {
        const char *name;
        SelectionFont font;
        const char *span;
    };
    // SelectionFont is given in field order: point size, family, alignment index (0 left, 1 right,
    // 2 centre, as the cases show), bold, italic, underline, strike-through. A size of 12.0 is
    // written as 12pt, and underline and strike-through share one text-decoration property.
    const Case cases[] = {
        {"bold, centred, underlined", {12.0, QStringLiteral("Times New Roman"), 2, true, false, true, false},
            "<span style=\"font: 12pt 'Times New Roman';text-align:center;font-weight:bold;"
            "text-decoration:underline;\"></span>"},
        {"half points, italic, left", {10.5, QStringLiteral("Arial"), 0, false, true, false, false},
            "<span style=\"font: 10.5pt 'Arial';text-align:left;font-style:italic;\"></span>"},
        {"underlined and struck, right", {8.0, QStringLiteral("Tahoma"), 1, false, false, true, true},
            "<span style=\"font: 8pt 'Tahoma';text-align:right;text-decoration:underline line-through;\"></span>"},
        {"mixed size, name, alignment and styles", {}, "<span style=\"font: pt '';\"></span>"},
    };
    // The default SelectionFont of the last case leaves the size and name empty and writes no
    // alignment or style properties.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(currentFontSpan(c.font), QString::fromUtf8(c.span));
    }
}

TEST(UnicodeCode, OnlyScalarValuesAreCharacters)
{
    // Accepted are decimal text with its surrounding blanks trimmed or &H hex, from 1 through
    // 0x10FFFF. Refused are empty or non-numeric text, 0, negatives, one past 0x10FFFF, the first
    // and last surrogate code points 55296 (0xD800) and 57343 (0xDFFF), fractions, and a number
    // wider than 64 bits.
    const std::pair<const char *, std::optional<char32_t>> cases[] = {{"8364", 0x20AC}, {" 128512 ", 0x1F600},
        {"&H20AC", 0x20AC}, {"1", 1}, {"1114111", 0x10FFFF}, {"", std::nullopt}, {"abc", std::nullopt},
        {"0", std::nullopt}, {"-5", std::nullopt}, {"1114112", std::nullopt}, {"55296", std::nullopt},
        {"57343", std::nullopt}, {"12.5", std::nullopt}, {"99999999999999999999", std::nullopt}};
    for (const auto &[answer, code] : cases) {
        SCOPED_TRACE(answer);
        EXPECT_EQ(unicodeCodeOf(QString::fromLatin1(answer)), code);
    }
}
