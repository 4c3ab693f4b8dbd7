/*
 * Builds the sounds used by the recognizer tests. speakPhrases has espeak-ng speak each phrase
 * into a collecting sink and lays the results end to end, with equal silence before, between and
 * after them, noting the span of each phrase. resampled converts a sound through Resampler and
 * scales the spans to match. pcmWave serialises a sound into a canonical mono 16-bit PCM wave
 * file, and writeFile stores the bytes.
 */
#include "tests/platform/speech/recognition/SpeechFixture.h"

#include "platform/speech/EspeakEngine.h"
#include "platform/speech/recognition/Resampler.h"

#include <QFile>
#include <QtEndian>

namespace qel::speech::testing {

namespace {

// Keeps every synthesized sample in order; it never cancels and ignores engine events.
class CollectingSink final : public SynthSink
{
public:
    std::vector<int16_t> collected;
    bool samples(const int16_t *data, int count) override
    {
        collected.insert(collected.end(), data, data + count);
        return true;
    }
    void event(const EngineEvent &) override { }
    bool cancelled() const override { return false; }
};

// Appends the low `size` bytes of value, lowest first; e.g. 16000 with size 4 appends 0x80 0x3E 0
// 0.
void appendLe(QByteArray &bytes, quint32 value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.append(char((value >> (8 * i)) & 0xFF));
}

} // namespace

std::optional<Sound> speakPhrases(const QStringList &phrases, int silenceMs)
{
    EspeakEngine engine;
    if (!engine.available() || engine.voices().isEmpty())
        return std::nullopt;
    Sound sound;
    sound.sampleRate = engine.sampleRate();
    // Silence length in samples, multiplied before dividing so whole-millisecond precision is
    // kept; e.g. 1000 ms at 22050 Hz is 22050 samples.
    const size_t silence = size_t(sound.sampleRate) * size_t(silenceMs) / 1000;
    sound.samples.assign(silence, 0);
    for (const QString &phrase : phrases) {
        CollectingSink sink;
        SynthRequest request;
        request.text = phrase;
        request.voiceId = engine.voices().first().id;
        request.wordsPerMinute = 150;
        // A result from synthesize that tests true gives up the whole sound.
        if (engine.synthesize(request, sink))
            return std::nullopt;
        const size_t begin = sound.samples.size();
        sound.samples.insert(sound.samples.end(), sink.collected.begin(), sink.collected.end());
        // The span covers only the spoken samples, not the silence that follows.
        sound.phrases.push_back({begin, sound.samples.size()});
        sound.samples.insert(sound.samples.end(), silence, 0);
    }
    return sound;
}

Sound resampled(const Sound &sound, int rate)
{
    std::vector<float> in;
    in.reserve(sound.samples.size());
    for (const int16_t sample : sound.samples)
        in.push_back(float(sample) / 32768.0f);
    Resampler resampler(sound.sampleRate, rate);
    Sound out;
    out.sampleRate = rate;
    resampler.process(in.data(), in.size(), true, out.samples);
    // Positions scale by the ratio of the rates and truncate; e.g. sample 22050 at 22050 Hz
    // becomes 16000 at 16000 Hz.
    const auto scaled = [&](size_t at) { return size_t(double(at) * rate / sound.sampleRate); };
    for (const Span &phrase : sound.phrases)
        out.phrases.push_back({scaled(phrase.begin), scaled(phrase.end)});
    return out;
}

QByteArray pcmWave(const Sound &sound)
{
    // Two bytes per mono 16-bit sample.
    const quint32 dataBytes = quint32(sound.samples.size() * 2);
    QByteArray bytes("RIFF");
    // The RIFF size counts everything after its own 8 bytes: 36 header bytes from WAVE through the
    // data size, plus the data.
    appendLe(bytes, 36 + dataBytes, 4);
    bytes.append("WAVEfmt ");
    appendLe(bytes, 16, 4);
    // Format tag 1, then a single channel.
    appendLe(bytes, 1, 2);
    appendLe(bytes, 1, 2);
    appendLe(bytes, quint32(sound.sampleRate), 4);
    // Byte rate and block align for mono 16-bit: two bytes per frame.
    appendLe(bytes, quint32(sound.sampleRate * 2), 4);
    appendLe(bytes, 2, 2);
    appendLe(bytes, 16, 2);
    bytes.append("data");
    appendLe(bytes, dataBytes, 4);
    for (const int16_t sample : sound.samples)
        appendLe(bytes, quint16(sample), 2);
    return bytes;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // False when the file cannot be opened or not every byte was written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace qel::speech::testing
