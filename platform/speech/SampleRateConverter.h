#pragma once

#include "platform/core/VbError.h"

#include <memory>
#include <vector>

struct SRC_STATE_tag;

namespace qel::speech {

// A streaming resampler of interleaved float samples (libsamplerate). Feed blocks with process(); the last call
// passes endOfInput so that the filter's tail comes out.
class SampleRateConverter
{
public:
    enum class Quality { Fastest, Medium, Best };

    SampleRateConverter(int fromRate, int toRate, int channels, Quality quality = Quality::Fastest);
    ~SampleRateConverter();
    SampleRateConverter(const SampleRateConverter &) = delete;
    SampleRateConverter &operator=(const SampleRateConverter &) = delete;

    bool isValid() const { return m_state != nullptr; }
    double ratio() const { return m_ratio; }

    // Appends the resampled frames of `frames` input frames to `out`.
    Status process(const float *in, long frames, bool endOfInput, std::vector<float> &out);
    void reset();

private:
    struct Deleter
    {
        void operator()(SRC_STATE_tag *state) const;
    };
    std::unique_ptr<SRC_STATE_tag, Deleter> m_state;
    double m_ratio = 1.0;
    int m_channels = 1;
};

} // namespace qel::speech
