#pragma once

#include "platform/speech/ISpeechEngine.h"

#include <mutex>

namespace qel::speech {

// A speech engine for tests. Each word (a run of non-blanks) gets a fixed number of samples of a constant
// value, a Word event at its first sample and one Phoneme per letter; a sentence starts at the first word
// and after each word that ends in ".", "!" or "?". With markup, <mark name="x"/> gives a Bookmark.
class FakeSpeechEngine final : public ISpeechEngine
{
public:
    static constexpr int SampleRate = 22050;
    static constexpr int DefaultSamplesPerWord = 2205;
    static constexpr int16_t SampleValue = 8192;

    explicit FakeSpeechEngine(bool available = true);

    void setVoices(const QList<VoiceToken> &voices);
    void setSamplesPerWord(int samples);

    bool available() const override;
    QList<VoiceToken> voices() const override;
    int sampleRate() const override;
    Status synthesize(const SynthRequest &request, SynthSink &sink) override;

    QList<SynthRequest> requests() const;

private:
    bool m_available;
    QList<VoiceToken> m_voices;
    int m_samplesPerWord = DefaultSamplesPerWord;
    mutable std::mutex m_mutex;
    QList<SynthRequest> m_requests;
};

} // namespace qel::speech
