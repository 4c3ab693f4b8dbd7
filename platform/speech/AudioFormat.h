#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace qel::speech {

// The standard PCM formats of the voice, numbered 4 to 39: for each rate from 8 kHz to 48 kHz, 8-bit mono,
// 8-bit stereo, 16-bit mono and 16-bit stereo.
namespace SpeechAudioFormatType {
constexpr int32_t First = 4;
constexpr int32_t Last = 39;
constexpr int32_t SAFT8kHz8BitMono = 4;
constexpr int32_t SAFT22kHz16BitMono = 22;
constexpr int32_t SAFT48kHz16BitStereo = 39;
constexpr int32_t Default = SAFT22kHz16BitMono;
} // namespace SpeechAudioFormatType

struct AudioFormat
{
    int sampleRate = 22050;
    int bitsPerSample = 16;
    int channels = 1;

    int blockAlign() const { return channels * bitsPerSample / 8; }
    int byteRate() const { return sampleRate * blockAlign(); }

    static std::optional<AudioFormat> fromType(int32_t type);
    // "SAFT22kHz16BitMono"; empty for a number outside 4..39
    static QString typeName(int32_t type);

    bool operator==(const AudioFormat &) const = default;
};

} // namespace qel::speech
