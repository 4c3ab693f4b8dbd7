/*
 * Maps a format number from 4 to 39 onto a sample rate from the table and one of four variants per
 * rate. It also builds the format's "SAFT…" name from the table's kHz label, the bit depth and the
 * channel count.
 */
#include "platform/speech/AudioFormat.h"

#include <array>

namespace qel::speech {

namespace {

struct RateEntry
{
    int hertz;
    int label; // the rate as the format's name shows it, in kHz
};

constexpr std::array<RateEntry, 9> Rates = {{
    {8000, 8},
    {11025, 11},
    {12000, 12},
    {16000, 16},
    {22050, 22},
    {24000, 24},
    {32000, 32},
    {44100, 44},
    {48000, 48},
}};

constexpr int FormatsPerRate = 4;

} // namespace

std::optional<AudioFormat> AudioFormat::fromType(int32_t type)
{
    if (type < SpeechAudioFormatType::First || type > SpeechAudioFormatType::Last)
        return std::nullopt;
    // For example, type 22 gives index 18. 18 / 4 = 4 picks 22050 Hz, and variant 18 % 4 = 2 picks
    // 16-bit mono.
    const int index = type - SpeechAudioFormatType::First;
    const int variant = index % FormatsPerRate;
    AudioFormat format;
    format.sampleRate = Rates[index / FormatsPerRate].hertz;
    format.bitsPerSample = variant < 2 ? 8 : 16;
    format.channels = variant % 2 == 0 ? 1 : 2;
    return format;
}

QString AudioFormat::typeName(int32_t type)
{
    const auto format = fromType(type);
    if (!format)
        return {};
    // The name uses the table's label rather than the rate in hertz, so 22050 Hz shows as 22.
    const int label = Rates[(type - SpeechAudioFormatType::First) / FormatsPerRate].label;
    return QStringLiteral("SAFT%1kHz%2Bit%3")
        .arg(label)
        .arg(format->bitsPerSample)
        .arg(format->channels == 1 ? QStringLiteral("Mono") : QStringLiteral("Stereo"));
}

} // namespace qel::speech
