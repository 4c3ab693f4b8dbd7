#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace qel::speech::testing {

// Where one spoken phrase lies in a sound, in samples: [begin, end).
struct Span
{
    size_t begin = 0;
    size_t end = 0;
};

// Mono 16-bit sound and its rate, with the place of each spoken phrase.
struct Sound
{
    std::vector<int16_t> samples;
    int sampleRate = 0;
    std::vector<Span> phrases;
};

// The phrases spoken one after the other by espeak-ng, with `silenceMs` of silence before, between and after
// them; nothing when espeak-ng is not there.
std::optional<Sound> speakPhrases(const QStringList &phrases, int silenceMs);

// The sound resampled to `rate`, its phrases' places scaled with it.
Sound resampled(const Sound &sound, int rate);

// A canonical RIFF/WAVE file: a fmt chunk of 16 bytes and the data chunk.
QByteArray pcmWave(const Sound &sound);
bool writeFile(const QString &path, const QByteArray &bytes);

} // namespace qel::speech::testing
