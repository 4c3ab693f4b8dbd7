/*
 * Converts the engine's 16-bit mono blocks for one output stream. When the engine and output rates
 * match, convert builds bytes straight from the samples. Otherwise the samples are scaled to -1..1
 * floats, passed through a one-channel SampleRateConverter and scaled back with the volume gain.
 * finish must follow the last convert so that the resampler's tail is flushed. bytePosition maps
 * engine sample counts to byte offsets for event timing.
 */
#include "platform/speech/PcmConverter.h"

#include "platform/core/VbRound.h"
#include "platform/speech/SampleRateConverter.h"

#include <algorithm>
#include <cmath>

namespace qel::speech {

namespace {

constexpr float FullScale = 32768.0f;
constexpr int MaxVolume = 100;

// 16-bit signed to 8-bit unsigned: silence is 128.
char toUnsigned8(int sample)
{
    // Offsets the sample to 0..65535 and keeps the high byte: -32768 gives 0, 0 gives 128 and
    // 32767 gives 255.
    return static_cast<char>((std::clamp(sample, -32768, 32767) + 32768) >> 8);
}

} // namespace

PcmConverter::PcmConverter(int engineRate, const AudioFormat &format)
    : m_engineRate(engineRate)
    , m_format(format)
{
    if (engineRate != format.sampleRate)
        m_resampler = std::make_unique<SampleRateConverter>(engineRate, format.sampleRate, 1);
}

PcmConverter::~PcmConverter() = default;

void PcmConverter::appendSample(float value, QByteArray &out) const
{
    // lrint rounds to nearest, and the clamp keeps resampler overshoot inside 16 bits before every
    // channel gets the same value.
    const int sample = std::clamp(static_cast<int>(std::lrint(value)), -32768, 32767);
    for (int channel = 0; channel < m_format.channels; ++channel) {
        if (m_format.bitsPerSample == 8) {
            out.append(toUnsigned8(sample));
        } else {
            // 16-bit output is little-endian, low byte first.
            out.append(static_cast<char>(sample & 0xFF));
            out.append(static_cast<char>((sample >> 8) & 0xFF));
        }
    }
}

void PcmConverter::appendFloats(const std::vector<float> &values, int volume, QByteArray &out) const
{
    // Resampled floats are on a -1..1 scale, so the gain restores the 16-bit range and applies the
    // volume at once: at volume 50 a value of 0.5 becomes 8192.
    const float gain = FullScale * float(std::clamp(volume, 0, MaxVolume)) / float(MaxVolume);
    out.reserve(out.size() + qsizetype(values.size()) * m_format.blockAlign());
    for (const float value : values)
        appendSample(value * gain, out);
}

Status PcmConverter::convert(const int16_t *samples, int count, int volume, QByteArray &out)
{
    if (count <= 0)
        return std::nullopt;
    if (!m_resampler) {
        // Same rate: skip the float round trip.
        const bool plain = volume >= MaxVolume && m_format.bitsPerSample == 16 && m_format.channels == 1;
        // At full volume, 16-bit mono output has the engine's own layout, so the samples are
        // copied as bytes; volumes above 100 take this path too.
        if (plain) {
            out.append(reinterpret_cast<const char *>(samples), qsizetype(count) * 2);
            return std::nullopt;
        }
        // Example: at volume 50 a sample of 1000 becomes 500.
        const float gain = float(std::clamp(volume, 0, MaxVolume)) / float(MaxVolume);
        out.reserve(out.size() + qsizetype(count) * m_format.blockAlign());
        for (int i = 0; i < count; ++i)
            appendSample(float(samples[i]) * gain, out);
        return std::nullopt;
    }
    // m_in and m_out are reused from call to call, so their storage grows only once.
    m_in.resize(std::size_t(count));
    for (int i = 0; i < count; ++i)
        m_in[std::size_t(i)] = float(samples[i]) / FullScale;
    m_out.clear();
    // endOfInput false keeps the filter's history between blocks of the same stream.
    if (auto error = m_resampler->process(m_in.data(), count, false, m_out))
        return error;
    appendFloats(m_out, volume, out);
    return std::nullopt;
}

Status PcmConverter::finish(int volume, QByteArray &out)
{
    if (!m_resampler)
        return std::nullopt;
    m_out.clear();
    const float none = 0.0f;
    // Zero frames with endOfInput set make the resampler give out the delayed tail of the stream.
    if (auto error = m_resampler->process(&none, 0, true, m_out))
        return error;
    appendFloats(m_out, volume, out);
    return std::nullopt;
}

qint64 PcmConverter::bytePosition(qint64 engineSample) const
{
    // Example: with engine 22050 and output 44100, sample 100 maps to frame 200, which is byte 800
    // at a blockAlign of 4.
    const qint64 frame = m_format.sampleRate == m_engineRate
        ? engineSample
        : vbRoundLong(double(engineSample) * m_format.sampleRate / m_engineRate);
    return frame * m_format.blockAlign();
}

} // namespace qel::speech
