#pragma once

#include "platform/core/VbError.h"
#include "platform/speech/SpeechTypes.h"

#include <QList>
#include <QObject>
#include <QVariant>
#include <cstdint>
#include <memory>
#include <optional>

namespace qel::speech {

class WaveFileStream;

// Which events a voice raises; they combine as bits.
enum SpeechVoiceEvents : int32_t {
    SVEStartInputStream = 2,
    SVEEndInputStream = 4,
    SVEVoiceChange = 8,
    SVEBookmark = 16,
    SVEWordBoundary = 32,
    SVEPhoneme = 64,
    SVESentenceBoundary = 128,
    SVEViseme = 256,
    SVEAudioLevel = 512,
    SVEPrivate = 32768,
    SVEAllEvents = 33790,
    // Every event but the audio level.
    SVEDefaultInterests = 0x81FE,
};

// The voice that windows speak with. SpeechVoice speaks through the machine's engine and sound devices;
// FakeSpeechVoice records calls for tests. Events always arrive later through the event queue of the
// user-interface thread, never from inside a call on this interface.
class AbstractSpeechVoice : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    static constexpr int MinRate = -10;
    static constexpr int MaxRate = 10;
    static constexpr int MaxVolume = 100;

    // False when no speech engine could be started: lists are empty and speaking fails.
    virtual bool isAvailable() const = 0;

    virtual QList<VoiceToken> GetVoices() const = 0;
    virtual VoiceToken Voice() const = 0;
    virtual Status SetVoice(const VoiceToken &voice) = 0;

    virtual QList<AudioOutputToken> GetAudioOutputs() const = 0;
    // The chosen device; nullopt is the default device.
    virtual std::optional<AudioOutputToken> AudioOutput() const = 0;
    // Also takes the voice off a file stream.
    virtual Status SetAudioOutput(const std::optional<AudioOutputToken> &output) = 0;

    // Kept for callers that set it; the voice never changes its format by itself.
    virtual bool AllowAudioOutputFormatChangesOnNextSet() const = 0;
    virtual void SetAllowAudioOutputFormatChangesOnNextSet(bool allow) = 0;

    // The format (4..39) of the device output, or of the file stream while the voice writes to one.
    virtual int32_t AudioOutputFormat() const = 0;
    virtual Status SetAudioOutputFormat(int32_t type) = 0;

    // The file stream that the voice writes to; nullptr while it speaks to a device.
    virtual std::shared_ptr<WaveFileStream> AudioOutputStream() const = 0;
    // nullptr puts the voice back on its device.
    virtual Status SetAudioOutputStream(std::shared_ptr<WaveFileStream> stream) = 0;

    virtual int Rate() const = 0; // -10..10
    virtual void SetRate(int rate) = 0;
    virtual int Volume() const = 0; // 0..100, applied at once
    virtual void SetVolume(int volume) = 0;

    virtual int32_t EventInterests() const = 0;
    virtual void SetEventInterests(int32_t interests) = 0;

    // Queues the text and gives its stream number. A null text with SVSFPurgeBeforeSpeak only stops.
    virtual Result<int32_t> Speak(const QString &text, int32_t flags) = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    // Blocks until every queued stream is done, without running the event loop; -1 waits without limit.
    // False when the time ran out.
    virtual bool WaitUntilDone(int msTimeout) = 0;
    virtual SpeechStatus status() const = 0;

signals:
    void StartStream(int32_t streamNumber, qint64 streamPosition);
    void EndStream(int32_t streamNumber, qint64 streamPosition);
    void VoiceChange(int32_t streamNumber, qint64 streamPosition, const qel::speech::VoiceToken &voice);
    void Bookmark(int32_t streamNumber, qint64 streamPosition, const QString &bookmark, int32_t bookmarkId);
    void Word(int32_t streamNumber, qint64 streamPosition, int32_t characterPosition, int32_t length);
    void Sentence(int32_t streamNumber, qint64 streamPosition, int32_t characterPosition, int32_t length);
    void Phoneme(int32_t streamNumber, qint64 streamPosition, int16_t duration, int16_t nextPhoneId, int32_t feature,
        int16_t currentPhoneId);
    void Viseme(int32_t streamNumber, qint64 streamPosition, int32_t duration, int32_t nextVisemeId, int32_t feature,
        int32_t currentVisemeId);
    void AudioLevel(int32_t streamNumber, qint64 streamPosition, int32_t audioLevel);
    void EnginePrivate(int32_t streamNumber, int32_t streamPosition, const QVariant &lParam);
};

} // namespace qel::speech
