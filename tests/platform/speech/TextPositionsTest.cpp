/*
 * Checks TextPositions, which turns 1-based code point positions in a text into 0-based UTF-16
 * offsets and lengths. Also checks phoneInfo, which maps phoneme mnemonics to the numbers carried
 * by phoneme and viseme events.
 */
#include "platform/speech/TextPositions.h"

#include "platform/speech/PhonemeTable.h"

#include <gtest/gtest.h>

using namespace qel::speech;

TEST(TextPositions, CodePointsFromOneBecomeUtf16OffsetsFromZero)
{
    // "a😀b c": the emoji takes two UTF-16 units but is one code point.
    const QString text = QStringLiteral("a") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("b c");
    const TextPositions positions(text);
    // Code point 3 ("b") is at offset 3 because the emoji before it takes two units. Positions
    // past the end give 6, the text length, and positions of 0 or below give 0.
    const std::pair<int, int> offsets[] = {{1, 0}, {2, 1}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {99, 6}, {0, 0}, {-3, 0}};
    for (const auto &[codePoint, offset] : offsets) {
        SCOPED_TRACE(codePoint);
        EXPECT_EQ(positions.offsetOf(codePoint), offset);
    }
    EXPECT_EQ(positions.lengthOf(1, 3), 4); // "a😀b"
    // Code point 2 is the emoji, two UTF-16 units long.
    EXPECT_EQ(positions.lengthOf(2, 1), 2);
    EXPECT_EQ(positions.lengthOf(5, 1), 1);
    EXPECT_EQ(positions.lengthOf(5, 10), 1); // clipped at the end
    EXPECT_EQ(positions.textLength(), 6);
}

TEST(TextPositions, LoneSurrogatesCountAsOneCharacterEach)
{
    QString text = QStringLiteral("x");
    // A high surrogate with no partner counts as one code point of one unit.
    text.append(QChar(0xD800));
    text.append(QStringLiteral("y"));
    const TextPositions positions(text);
    EXPECT_EQ(positions.offsetOf(2), 1);
    EXPECT_EQ(positions.offsetOf(3), 2);
}

TEST(PhonemeTable, MnemonicsMapToPhoneAndVisemeNumbers)
{
    struct Case
    {
        const char *mnemonic;
        PhoneInfo info;
    };
    // Mnemonics that are not listed give all zeros. A longer mnemonic whose prefix is listed uses
    // that prefix's entry.
    const Case cases[] = {
        {"_:", {7, 0, 0}},
        {"h", {26, 12, 0}},
        {"oU", {35, 8, 0}},
        {"3:", {22, 5, 0}},
        {"tS", {18, 16, 0}},
        {"T", {42, 17, 0}},
        {"m", {32, 21, 0}},
        {"aI", {16, 11, 0}},
        {"k", {30, 20, 0}},
        {"'a", {11, 1, 1}},
        {"aI@", {16, 11, 0}}, // falls back to its listed prefix
        {"Q", {0, 0, 0}},
        {"", {0, 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mnemonic);
        EXPECT_EQ(phoneInfo(QString::fromUtf8(c.mnemonic)), c.info);
    }
}
