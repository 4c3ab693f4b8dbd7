/*
 * Tests Resampler, which takes float samples and appends 16-bit samples at another rate through
 * process, whose third argument marks the last call. The cases cover an exact round trip at an
 * unchanged rate, clipping in toInt16, chunked input matching a single call, and refusal of rates
 * that are not positive.
 */
#include "platform/speech/recognition/Resampler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using qel::speech::Resampler;

TEST(Resampler, GivesSixteenBitSamplesBackExactlyAtTheSameRate)
{
    // the wave reader scales 16-bit samples by 1/32768; the engine must get the file's own values back
    const int16_t samples[] = {-32768, -32767, -12345, -1, 0, 1, 12345, 32766, 32767};
    std::vector<float> in;
    for (const int16_t sample : samples)
        in.push_back(float(sample) / 32768.0f);
    Resampler resampler(16000, 16000);
    ASSERT_TRUE(resampler.isValid());
    std::vector<int16_t> out;
    resampler.process(in.data(), in.size(), true, out);
    ASSERT_EQ(out.size(), std::size(samples));
    for (size_t i = 0; i < out.size(); ++i)
        EXPECT_EQ(out[i], samples[i]) << "sample " << i;
}

TEST(Resampler, ClipsSamplesBeyondFullScale)
{
    // Full scale 1.0 clips to 32767 because +32768 does not fit in 16 bits; anything beyond either
    // end saturates.
    const std::pair<float, int16_t> cases[] = {{1.0f, 32767}, {1.5f, 32767}, {-1.0f, -32768}, {-2.0f, -32768}};
    for (const auto &[in, out] : cases) {
        SCOPED_TRACE(in);
        EXPECT_EQ(Resampler::toInt16(in), out);
    }
}

TEST(Resampler, ConvertsInChunksAsInOneGoAndLetsTheTailOut)
{
    // One second at 22050 Hz, so the whole conversion is one second at 16000 Hz, 16000 samples.
    std::vector<float> in(22050);
    for (size_t i = 0; i < in.size(); ++i)
        in[i] = 0.5f * std::sin(float(i) * 0.03f);
    std::vector<int16_t> whole;
    Resampler(22050, 16000).process(in.data(), in.size(), true, whole);

    // chunks that do not divide the input, then an empty last call as a reader at its end makes it
    std::vector<int16_t> chunks;
    Resampler resampler(22050, 16000);
    constexpr size_t Chunk = 2817;
    // 2817 does not divide 22050: seven full chunks make 19719 samples, and the last chunk holds
    // the remaining 2331.
    for (size_t at = 0; at < in.size(); at += Chunk)
        resampler.process(in.data() + at, std::min(Chunk, in.size() - at), false, chunks);
    resampler.process(nullptr, 0, true, chunks);

    EXPECT_EQ(whole.size(), 16000u);
    EXPECT_EQ(chunks, whole);
}

TEST(Resampler, RefusesRatesThatAreNotPositive)
{
    const std::pair<int, int> cases[] = {{0, 16000}, {16000, 0}, {-8000, 16000}};
    for (const auto &[from, to] : cases) {
        SCOPED_TRACE(testing::Message() << from << " -> " << to);
        Resampler resampler(from, to);
        EXPECT_FALSE(resampler.isValid());
        std::vector<int16_t> out;
        const float sample = 0.5f;
        // An invalid resampler must still accept a call to process and produce nothing.
        resampler.process(&sample, 1, true, out);
        EXPECT_TRUE(out.empty());
    }
}
