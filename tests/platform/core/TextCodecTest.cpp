/*
 * Checks the Windows-1252 conversions, decoding that tries UTF-8 first and falls back to
 * Windows-1252, and line splitting.
 */
#include "platform/core/TextCodec.h"

#include <gtest/gtest.h>

using namespace qel;

TEST(TextCodec, Windows1252MapsTheHighControlRange)
{
    EXPECT_EQ(fromWindows1252(QByteArray("\x80\x93\x94\xE9", 4)), QStringLiteral("\u20AC\u201C\u201D\u00E9"));
    // A character Windows-1252 has no byte for, as the CJK one here, becomes "?".
    EXPECT_EQ(toWindows1252(QStringLiteral("\u20AC\u00E9a\u4E00")), QByteArray("\x80\xE9" "a?"));
}

TEST(TextCodec, DecodeReadsUtf8DropsTheBomAndFallsBackToWindows1252)
{
    EXPECT_EQ(decodeText(QByteArray("\xEF\xBB\xBF" "caf\xC3\xA9")), QStringLiteral("caf\u00E9"));
    EXPECT_EQ(decodeText(QByteArray("caf\xE9")), QStringLiteral("caf\u00E9"));
    EXPECT_EQ(decodeText(QByteArray()), QString());
}

TEST(TextCodec, SplitLinesAcceptsEveryLineEnd)
{
    EXPECT_EQ(splitLines(QStringLiteral("a\r\nb\nc\rd")), (QStringList {"a", "b", "c", "d"}));
    // A line end at the very end adds no empty last line, while an empty line between two others
    // is kept.
    EXPECT_EQ(splitLines(QStringLiteral("a\r\n\r\nb\r\n")), (QStringList {"a", "", "b"}));
    EXPECT_TRUE(splitLines(QString()).isEmpty());
}
