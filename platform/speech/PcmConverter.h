#pragma once

#include "platform/core/VbError.h"
#include "platform/speech/AudioFormat.h"

#include <QByteArray>
#include <cstdint>
#include <memory>
#include <vector>

namespace qel::speech {

class SampleRateConverter;

// Turns the engine's 16-bit mono samples into bytes of an output format: rate conversion, volume as a linear
// gain, 16-bit signed or 8-bit unsigned, mono copied to both stereo channels. One converter serves one stream.
class PcmConverter
{
public:
    PcmConverter(int engineRate, const AudioFormat &format);
    ~PcmConverter();

    const AudioFormat &format() const { return m_format; }

    // Appends the converted bytes of `count` engine samples to `out`; volume is 0..100.
    Status convert(const int16_t *samples, int count, int volume, QByteArray &out);
    // Appends what the resampler still holds at the end of the stream.
    Status finish(int volume, QByteArray &out);

    // Byte offset in the output format of the engine sample at `engineSample`.
    qint64 bytePosition(qint64 engineSample) const;

private:
    void appendSample(float value, QByteArray &out) const;
    void appendFloats(const std::vector<float> &values, int volume, QByteArray &out) const;

    int m_engineRate;
    AudioFormat m_format;
    std::unique_ptr<SampleRateConverter> m_resampler; // null when the rates are equal
    std::vector<float> m_in;
    std::vector<float> m_out;
};

} // namespace qel::speech
