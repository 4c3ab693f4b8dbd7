#pragma once

#include "platform/speech/ISpeechEngine.h"

namespace qel::speech {

// espeak-ng, synchronous synthesis with word, sentence, mark and phoneme events. The library keeps global
// state and is not thread-safe: every call goes through one process-wide handle that serialises them.
class EspeakEngine final : public ISpeechEngine
{
public:
    // The voice listed first, the one a new voice object speaks with.
    static constexpr const char *DefaultVoiceName = "English (America)";

    EspeakEngine();

    bool available() const override;
    QList<VoiceToken> voices() const override;
    int sampleRate() const override;
    Status synthesize(const SynthRequest &request, SynthSink &sink) override;
};

} // namespace qel::speech
