/*
 * Converts mono float samples to 16-bit integers, resampling through SampleRateConverter only when
 * the two rates differ. If a rate is not positive, or the converter is invalid, every process call
 * appends nothing. With equal rates the samples are only scaled.
 */
#include "platform/speech/recognition/Resampler.h"

#include "platform/core/VbRound.h"
#include "platform/speech/SampleRateConverter.h"

#include <algorithm>

namespace qel::speech {

Resampler::Resampler(int inRate, int outRate)
{
    if (inRate <= 0 || outRate <= 0) {
        m_valid = false;
        return;
    }
    if (inRate != outRate) {
        m_converter = std::make_unique<SampleRateConverter>(inRate, outRate, 1, SampleRateConverter::Quality::Medium);
        m_valid = m_converter->isValid();
    }
}

Resampler::~Resampler() = default;

bool Resampler::isValid() const
{
    return m_valid;
}

int16_t Resampler::toInt16(float sample)
{
    // the wave reader scales by 1/32768, so 16-bit samples come back exactly as the file holds them
    const float clamped = std::clamp(sample, -1.0f, 1.0f);
    // For example, 0.5 gives 16384 and -1.0 gives -32768, while 1.0 rounds to 32768, which the
    // clamp caps at 32767.
    return static_cast<int16_t>(std::clamp(vbRound(clamped * 32768.0), -32768, 32767));
}

void Resampler::process(const float *in, size_t count, bool endOfInput, std::vector<int16_t> &out)
{
    if (!m_valid)
        return;
    static const float NoSample = 0.0f;
    // A null input becomes zero samples at a real address, so a converter can still be flushed at
    // end of input.
    const float *samples = in ? in : &NoSample;
    size_t n = in ? count : 0;
    if (m_converter) {
        m_buffer.clear();
        // When the converter's process returns true, nothing is appended for this call.
        if (m_converter->process(samples, long(n), endOfInput, m_buffer))
            return;
        samples = m_buffer.data();
        n = m_buffer.size();
    }
    out.reserve(out.size() + n);
    for (size_t i = 0; i < n; ++i)
        out.push_back(toInt16(samples[i]));
}

} // namespace qel::speech
