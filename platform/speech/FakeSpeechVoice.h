#pragma once

#include "platform/speech/AbstractSpeechVoice.h"

#include <QStringList>
#include <map>

namespace qel::speech {

// A voice for window tests: it records every call as a line ("Speak(hello, 11)", "Pause", "Resume",
// "SetVoice(Fake English)") and fails the calls it was told to fail. Tests raise events by emitting the
// voice's signals themselves.
class FakeSpeechVoice final : public AbstractSpeechVoice
{
    Q_OBJECT

public:
    explicit FakeSpeechVoice(QObject *parent = nullptr);

    QStringList calls;
    QList<VoiceToken> voices;
    QList<AudioOutputToken> outputs;
    bool available = true;

    // The next calls of `method` ("Speak", "SetAudioOutput", "SetAudioOutputFormat", "SetVoice",
    // "SetAudioOutputStream") fail with `error` until cleared with std::nullopt.
    void setFailure(const QString &method, std::optional<VbError> error);

    bool isAvailable() const override { return available; }
    QList<VoiceToken> GetVoices() const override { return voices; }
    VoiceToken Voice() const override { return m_voice; }
    Status SetVoice(const VoiceToken &voice) override;
    QList<AudioOutputToken> GetAudioOutputs() const override { return outputs; }
    std::optional<AudioOutputToken> AudioOutput() const override { return m_output; }
    Status SetAudioOutput(const std::optional<AudioOutputToken> &output) override;
    bool AllowAudioOutputFormatChangesOnNextSet() const override { return m_allow; }
    void SetAllowAudioOutputFormatChangesOnNextSet(bool allow) override;
    int32_t AudioOutputFormat() const override { return m_format; }
    Status SetAudioOutputFormat(int32_t type) override;
    std::shared_ptr<WaveFileStream> AudioOutputStream() const override { return m_stream; }
    Status SetAudioOutputStream(std::shared_ptr<WaveFileStream> stream) override;
    int Rate() const override { return m_rate; }
    void SetRate(int rate) override;
    int Volume() const override { return m_volume; }
    void SetVolume(int volume) override;
    int32_t EventInterests() const override { return m_interests; }
    void SetEventInterests(int32_t interests) override { m_interests = interests; }
    Result<int32_t> Speak(const QString &text, int32_t flags) override;
    void Pause() override;
    void Resume() override;
    bool WaitUntilDone(int msTimeout) override;
    SpeechStatus status() const override { return m_status; }

private:
    Status failure(const QString &method) const;

    std::map<QString, VbError> m_failures;
    VoiceToken m_voice;
    std::optional<AudioOutputToken> m_output;
    std::shared_ptr<WaveFileStream> m_stream;
    bool m_allow = true;
    int32_t m_format = 22;
    int m_rate = 0;
    int m_volume = MaxVolume;
    int32_t m_interests = SVEDefaultInterests;
    int32_t m_streams = 0;
    SpeechStatus m_status;
};

} // namespace qel::speech
