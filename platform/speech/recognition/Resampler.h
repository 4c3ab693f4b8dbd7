#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace qel::speech {

class SampleRateConverter;

// Turns mono float samples at one rate into 16-bit samples at another, block by block.
class Resampler
{
public:
    Resampler(int inRate, int outRate);
    ~Resampler();
    Resampler(const Resampler &) = delete;
    Resampler &operator=(const Resampler &) = delete;

    bool isValid() const;
    // Appends the converted samples of `in`; the last block passes endOfInput so the filter's tail comes out.
    void process(const float *in, size_t count, bool endOfInput, std::vector<int16_t> &out);

    static int16_t toInt16(float sample);

private:
    std::unique_ptr<SampleRateConverter> m_converter; // null when the rates are equal
    std::vector<float> m_buffer;
    bool m_valid = true;
};

} // namespace qel::speech
