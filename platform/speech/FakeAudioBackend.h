#pragma once

#include "platform/speech/IAudioOutput.h"

#include <QByteArray>
#include <QSet>
#include <functional>
#include <mutex>

namespace qel::speech {

// A sound device for tests whose clock the test moves: nothing is heard until advance() is called.
class FakeAudioDevice
{
public:
    explicit FakeAudioDevice(qint64 bufferSize);

    // Plays up to `bytes` more of what the open stream has buffered; nothing while suspended.
    void advance(qint64 bytes);

    qint64 buffered() const; // written to the open stream and not yet played
    qint64 played() const; // of the open stream
    QByteArray written() const; // every byte of the open (or last) stream
    bool isOpen() const;
    bool isSuspended() const;
    int streamsOpened() const;
    AudioFormat lastFormat() const;

private:
    friend class FakeAudioOutput;

    mutable std::mutex m_mutex;
    qint64 m_bufferSize;
    qint64 m_played = 0;
    QByteArray m_written;
    bool m_open = false;
    bool m_suspended = false;
    int m_opened = 0;
    AudioFormat m_format;
    std::function<void()> m_wakeUp;
};

class FakeAudioBackend final : public IAudioBackend
{
public:
    static constexpr qint64 DefaultBufferSize = 4096;

    // The default is one output, "Fake Speakers"; an empty list is a machine without sound.
    explicit FakeAudioBackend(
        QList<AudioOutputToken> outputs = {{"fake-speakers", QStringLiteral("Fake Speakers"), {}}},
        qint64 bufferSize = DefaultBufferSize);

    FakeAudioDevice &device() { return *m_device; }
    void setUnsupportedFormats(const QSet<int> &sampleRates);

    QList<AudioOutputToken> outputs() const override;
    std::optional<AudioOutputToken> defaultOutput() const override;
    bool isFormatSupported(const AudioOutputToken &output, const AudioFormat &format) const override;
    std::unique_ptr<IAudioOutput> create(const AudioOutputToken &output, const AudioFormat &format) override;

private:
    QList<AudioOutputToken> m_outputs;
    QSet<int> m_unsupportedRates;
    std::shared_ptr<FakeAudioDevice> m_device;
};

} // namespace qel::speech
