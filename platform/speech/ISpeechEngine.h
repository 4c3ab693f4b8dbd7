#pragma once

#include "platform/core/VbError.h"
#include "platform/speech/SpeechTypes.h"

#include <QList>
#include <QString>
#include <cstdint>

namespace qel::speech {

// One speak request as the engine sees it.
struct SynthRequest
{
    QString text; // the text to read, markup included when `markup` is set
    QString voiceId;
    int wordsPerMinute = 175;
    bool markup = false;
    bool speakPunctuation = false;
};

// A point in the synthesised audio; positions are 0-based UTF-16 offsets into the request's text.
struct EngineEvent
{
    enum class Kind { Word, Sentence, Bookmark, Phoneme };

    Kind kind = Kind::Word;
    qint64 sample = 0; // engine sample at which the event's sound starts
    int32_t position = 0;
    int32_t length = 0;
    QString name; // the bookmark's name, or the phoneme's mnemonic
};

// Receives the engine's output on the voice's worker thread.
class SynthSink
{
public:
    virtual ~SynthSink() = default;
    // 16-bit mono samples at the engine's rate; false stops the synthesis.
    virtual bool samples(const int16_t *data, int count) = 0;
    // Events come before the samples that they point into.
    virtual void event(const EngineEvent &event) = 0;
    virtual bool cancelled() const = 0;
};

// A speech synthesiser. voices() and available() may be called from any thread; synthesize() runs on the
// voice's worker thread and returns when the text is done or the sink stopped it.
class ISpeechEngine
{
public:
    virtual ~ISpeechEngine() = default;
    virtual bool available() const = 0;
    virtual QList<VoiceToken> voices() const = 0; // the default voice first
    virtual int sampleRate() const = 0;
    virtual Status synthesize(const SynthRequest &request, SynthSink &sink) = 0;
};

} // namespace qel::speech
