#pragma once

#include "platform/speech/AbstractSpeechVoice.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

class QThread;

namespace qel::speech {

class IAudioBackend;
class ISpeechEngine;
struct VoiceEvent;

// The voice over a speech engine (espeak-ng by default) and the sound devices (Qt Multimedia by default).
// One worker thread inside the voice synthesises each stream, converts it to the chosen format and plays it
// or writes it to the file stream, with back-pressure, so a long text never sits in memory whole. Events are
// timed by the bytes played (device) or written (file) and reach the user-interface thread through its event
// queue. Streams are numbered from 1; stream positions are bytes of the stream's format; character positions
// are 0-based UTF-16 offsets into the text as given.
class SpeechVoice final : public AbstractSpeechVoice
{
    Q_OBJECT

public:
    explicit SpeechVoice(QObject *parent = nullptr);
    SpeechVoice(std::shared_ptr<ISpeechEngine> engine, std::shared_ptr<IAudioBackend> audio, QObject *parent = nullptr);
    ~SpeechVoice() override;

    // Words per minute of a rate -10..10: 175 × 3^(rate/10), halves to even.
    static int wordsPerMinute(int rate);
    // Files read for SVSFIsFilename are at most this large.
    static constexpr qint64 MaxTextFileSize = 8 * 1024 * 1024;

    bool isAvailable() const override;
    QList<VoiceToken> GetVoices() const override;
    VoiceToken Voice() const override;
    Status SetVoice(const VoiceToken &voice) override;
    QList<AudioOutputToken> GetAudioOutputs() const override;
    std::optional<AudioOutputToken> AudioOutput() const override;
    Status SetAudioOutput(const std::optional<AudioOutputToken> &output) override;
    bool AllowAudioOutputFormatChangesOnNextSet() const override;
    void SetAllowAudioOutputFormatChangesOnNextSet(bool allow) override;
    int32_t AudioOutputFormat() const override;
    Status SetAudioOutputFormat(int32_t type) override;
    std::shared_ptr<WaveFileStream> AudioOutputStream() const override;
    Status SetAudioOutputStream(std::shared_ptr<WaveFileStream> stream) override;
    int Rate() const override;
    void SetRate(int rate) override;
    int Volume() const override;
    void SetVolume(int volume) override;
    int32_t EventInterests() const override;
    void SetEventInterests(int32_t interests) override;
    Result<int32_t> Speak(const QString &text, int32_t flags) override;
    void Pause() override;
    void Resume() override;
    bool WaitUntilDone(int msTimeout) override;
    SpeechStatus status() const override;

private:
    struct Job;
    class StreamRun;
    friend class StreamRun;

    void purge();
    void run();
    void runStream(const Job &job);
    void post(std::vector<VoiceEvent> events);
    void deliver(const std::vector<VoiceEvent> &events);
    int32_t connectedInterests() const;

    std::shared_ptr<ISpeechEngine> m_engine;
    std::shared_ptr<IAudioBackend> m_audio;
    QList<VoiceToken> m_voices;

    // Settings, read and written on the user-interface thread.
    VoiceToken m_voice;
    std::optional<AudioOutputToken> m_output;
    std::shared_ptr<WaveFileStream> m_fileStream;
    int32_t m_formatType;
    bool m_allowFormatChanges = true;
    int m_rate = 0;
    int32_t m_interests = SVEDefaultInterests;
    int32_t m_streamCount = 0;
    int32_t m_purgedThrough = 0; // events of these streams, other than their start and end, are dropped

    // Shared with the worker, under m_mutex.
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Job> m_queue;
    int32_t m_current = 0;
    int32_t m_finishedThrough = 0;
    int32_t m_cancelThrough = 0;
    int m_volume = MaxVolume;
    bool m_paused = false;
    bool m_quit = false;
    qint64 m_position = 0;
    uint64_t m_wakeCount = 0; // counts the devices' reports of progress
    QString m_lastVoiceId; // the worker's: the voice of the last stream spoken

    std::unique_ptr<QThread> m_thread;
};

} // namespace qel::speech
