/*
 * Checks that speech audio format types 4 to 39 map to their names and to rate, sample size and
 * channel count, that other numbers map to nothing, and how a speech rate maps to words per
 * minute.
 */
#include "platform/speech/AudioFormat.h"

#include "platform/speech/SpeechVoice.h"

#include <gtest/gtest.h>

using namespace qel::speech;

// Type 4 + i takes its rate from i / 4 and cycles 8-bit mono, 8-bit stereo, 16-bit mono, 16-bit
// stereo over i % 4. Type 35 is i = 31: 44100 Hz, 16 bits, stereo, blocks of 4 bytes and 176400
// bytes a second.
TEST(AudioFormat, TheThirtySixFormatsAreNumberedByRateThenBitsThenChannels)
{
    // The number in the name is not the rate: 11 names 11025 and 44 names 44100.
    const int labels[] = {8, 11, 12, 16, 22, 24, 32, 44, 48};
    const int rates[] = {8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000};
    for (int i = 0; i < 36; ++i) {
        const int type = 4 + i;
        const int bits = i % 4 < 2 ? 8 : 16;
        const int channels = i % 2 == 0 ? 1 : 2;
        SCOPED_TRACE(type);
        const QString name = QStringLiteral("SAFT%1kHz%2Bit%3")
                                 .arg(labels[i / 4])
                                 .arg(bits)
                                 .arg(channels == 1 ? QStringLiteral("Mono") : QStringLiteral("Stereo"));
        EXPECT_EQ(AudioFormat::typeName(type), name);
        const auto format = AudioFormat::fromType(type);
        ASSERT_TRUE(format.has_value());
        EXPECT_EQ(format->sampleRate, rates[i / 4]);
        EXPECT_EQ(format->bitsPerSample, bits);
        EXPECT_EQ(format->channels, channels);
        EXPECT_EQ(format->blockAlign(), channels * bits / 8);
        EXPECT_EQ(format->byteRate(), rates[i / 4] * channels * bits / 8);
    }
}

TEST(AudioFormat, KnownPointsOfTheList)
{
    struct Case
    {
        int type;
        const char *name;
        int rate, bits, channels, blockAlign, byteRate;
    };
    const Case cases[] = {
        {4, "SAFT8kHz8BitMono", 8000, 8, 1, 1, 8000},
        {9, "SAFT11kHz8BitStereo", 11025, 8, 2, 2, 22050},
        {22, "SAFT22kHz16BitMono", 22050, 16, 1, 2, 44100},
        {35, "SAFT44kHz16BitStereo", 44100, 16, 2, 4, 176400},
        {39, "SAFT48kHz16BitStereo", 48000, 16, 2, 4, 192000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AudioFormat::typeName(c.type), QLatin1String(c.name));
        const auto format = *AudioFormat::fromType(c.type);
        EXPECT_EQ(format, (AudioFormat {c.rate, c.bits, c.channels}));
        EXPECT_EQ(format.blockAlign(), c.blockAlign);
        EXPECT_EQ(format.byteRate(), c.byteRate);
    }
    // The default type 22 is 22050 Hz, 16-bit mono.
    EXPECT_EQ(SpeechAudioFormatType::Default, 22);
}

TEST(AudioFormat, NumbersOutsideTheListHaveNoFormat)
{
    // 0 to 3 lie below the first type, and 40 is one past the last, 39.
    for (const int type : {-1, 0, 1, 3, 40, 65, 100}) {
        SCOPED_TRACE(type);
        EXPECT_FALSE(AudioFormat::fromType(type).has_value());
        EXPECT_TRUE(AudioFormat::typeName(type).isEmpty());
    }
}

TEST(SpeechRate, RateMapsToWordsPerMinuteAsPowersOfThree)
{
    // Rate 0 is 175 words a minute, and ten steps either way divide or multiply it by three,
    // giving 58 and 525. Rates beyond -10 and 10 give the same as those ends.
    const std::pair<int, int> cases[]
        = {{-10, 58}, {-5, 101}, {-1, 157}, {0, 175}, {1, 195}, {5, 303}, {10, 525}, {-20, 58}, {20, 525}};
    for (const auto &[rate, wpm] : cases) {
        SCOPED_TRACE(rate);
        EXPECT_EQ(SpeechVoice::wordsPerMinute(rate), wpm);
    }
}
