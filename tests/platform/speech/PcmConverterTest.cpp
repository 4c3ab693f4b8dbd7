/*
 * Checks PcmConverter, which turns 22050 Hz 16-bit mono engine samples into a chosen AudioFormat
 * and maps engine sample positions to byte offsets in that output. Each case builds a converter
 * for one format, feeds samples through convert, flushes with finish and reads the bytes back. An
 * empty result from convert or finish means success. Conversion applies a volume gain, changes the
 * sample width, copies mono to every channel and changes the rate.
 */
#include "platform/speech/PcmConverter.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using namespace qel::speech;

namespace {

// Reads the index-th 16-bit little-endian sample. The uint8_t casts keep the low byte from being
// sign-extended into the high bits.
int16_t sample16(const QByteArray &bytes, int index)
{
    return int16_t(uint8_t(bytes[index * 2]) | uint8_t(bytes[index * 2 + 1]) << 8);
}

QByteArray convertAll(const AudioFormat &format, const std::vector<int16_t> &samples, int volume)
{
    PcmConverter converter(22050, format);
    QByteArray out;
    // finish follows the last convert call, in the same order the resampling case uses for
    // block-wise input.
    EXPECT_FALSE(converter.convert(samples.data(), int(samples.size()), volume, out));
    EXPECT_FALSE(converter.finish(volume, out));
    return out;
}

} // namespace

TEST(PcmConverter, SameRateSixteenBitMonoAtFullVolumeIsUnchanged)
{
    const std::vector<int16_t> samples = {0, 1, -1, 32767, -32768, 1234};
    const QByteArray out = convertAll({22050, 16, 1}, samples, 100);
    ASSERT_EQ(out.size(), 12);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(sample16(out, i), samples[std::size_t(i)]);
}

TEST(PcmConverter, VolumeIsALinearGain)
{
    const std::vector<int16_t> samples = {1000, -1000, 32767, -32768};
    const std::pair<int, std::vector<int16_t>> cases[] = {
        {50, {500, -500, 16384, -16384}}, {0, {0, 0, 0, 0}}, {150, {1000, -1000, 32767, -32768}}, // clamped to 100
    };
    for (const auto &[volume, expected] : cases) {
        SCOPED_TRACE(volume);
        const QByteArray out = convertAll({22050, 16, 1}, samples, volume);
        ASSERT_EQ(out.size(), 8);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(sample16(out, i), expected[std::size_t(i)], 1);
    }
}

TEST(PcmConverter, EightBitSamplesAreUnsignedAroundOneHundredTwentyEight)
{
    const std::vector<int16_t> samples = {0, 32767, -32768, 256, -256};
    const QByteArray out = convertAll({22050, 8, 1}, samples, 100);
    ASSERT_EQ(out.size(), 5);
    // These values match taking each sample's high byte and adding 128: 256 gives 1 + 128 = 129,
    // -256 gives -1 + 128 = 127, and 32767 gives 127 + 128 = 255.
    const uint8_t expected[] = {128, 255, 0, 129, 127};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(uint8_t(out[i]), expected[i]) << i;
}

TEST(PcmConverter, StereoCopiesMonoToBothChannels)
{
    const std::vector<int16_t> samples = {100, -200, 300};
    const QByteArray out16 = convertAll({22050, 16, 2}, samples, 100);
    ASSERT_EQ(out16.size(), 12);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(sample16(out16, 2 * i), samples[std::size_t(i)]);
        EXPECT_EQ(sample16(out16, 2 * i + 1), samples[std::size_t(i)]);
    }
    const QByteArray out8 = convertAll({22050, 8, 2}, samples, 100);
    ASSERT_EQ(out8.size(), 6);
    EXPECT_EQ(out8[0], out8[1]);
    EXPECT_EQ(out8[4], out8[5]);
}

TEST(PcmConverter, ResamplingKeepsTheDurationAndTheTone)
{
    // One second of a 440 Hz tone, fed in uneven blocks as the engine does.
    std::vector<int16_t> tone(22050);
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = int16_t(10000 * std::sin(2 * M_PI * 440 * double(i) / 22050));
    for (const int rate : {8000, 11025, 16000, 44100, 48000}) {
        SCOPED_TRACE(rate);
        const AudioFormat format {rate, 16, 1};
        PcmConverter converter(22050, format);
        QByteArray out;
        // The input is fed as 22 blocks of 1000 samples and a last block of 50, so the length is
        // checked across block boundaries.
        for (std::size_t at = 0; at < tone.size(); at += 1000) {
            const int count = int(std::min<std::size_t>(1000, tone.size() - at));
            ASSERT_FALSE(converter.convert(tone.data() + at, count, 100, out));
        }
        ASSERT_FALSE(converter.finish(100, out));
        const int frames = int(out.size() / 2);
        // One second of input must give one second of output to within 1% of rate frames, for
        // example 8000 ± 80.
        EXPECT_NEAR(frames, rate, rate / 100);
        // The peak stays near the input's, so the tone passed through the filter.
        int peak = 0;
        // The first and last quarters are kept out of the peak search.
        for (int i = frames / 4; i < 3 * frames / 4; ++i)
            peak = std::max(peak, std::abs(int(sample16(out, i))));
        EXPECT_NEAR(peak, 10000, 500);
        // 22050 engine samples are one second, so the byte position is rate frames of 2 bytes
        // each.
        EXPECT_EQ(converter.bytePosition(22050), qint64(rate) * 2);
    }
}

TEST(PcmConverter, EventPositionsAreBytesOfTheOutputFormat)
{
    // Each expected value is sample × rate / 22050 frames, times bytes per frame. For example,
    // 2205 at 8000 Hz gives 800 one-byte frames, 1000 at 44100 Hz stereo gives 2000 four-byte
    // frames = 8000, and 3 at 11025 Hz gives 1.5 frames, rounded to 2, which is 8 bytes.
    const std::tuple<AudioFormat, qint64, qint64> cases[] = {
        {{22050, 16, 1}, 1000, 2000}, {{22050, 8, 1}, 1000, 1000}, {{44100, 16, 2}, 1000, 8000},
        {{8000, 8, 1}, 2205, 800}, {{11025, 16, 2}, 3, 8}, // 1.5 frames: halves go to even
    };
    for (const auto &[format, sample, bytes] : cases) {
        SCOPED_TRACE(format.sampleRate);
        EXPECT_EQ(PcmConverter(22050, format).bytePosition(sample), bytes);
    }
}
