#include "platform/richtext/LongRuns.h"

#include <QString>

#include <gtest/gtest.h>

using namespace qel;

// Runs measured against a length of 8: only a stretch of 8 characters with no place to break a line counts.
TEST(LongRuns, OnlyAStretchWithNoLineBreakOpportunityCounts)
{
    const std::pair<QString, bool> cases[] = {
        {QStringLiteral("abcdefgh"), true},
        {QStringLiteral("abcdefg"), false},
        {QStringLiteral("abc defgh ijk"), false},
        {QStringLiteral("abcd efghijklm"), true},
        {QStringLiteral("abcd-efgh-ijkl"), false}, // a line may break after each hyphen
        {QStringLiteral("abcd\u00A0efgh"), true}, // a no-break space joins the letters into one run
        {QStringLiteral("\u4E00\u4E8C\u4E09\u56DB\u4E94\u516D\u4E03\u516B\u4E5D"), false}, // between ideographs
        {QStringLiteral("abcd\tefgh"), false},
        {QString(), false},
    };
    for (const auto &[text, expected] : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(holdsLongRun(text, 8), expected);
    }
}
