/*
 * Supplies Qt Multimedia's sound devices to the voice. QtAudioBackend lists and checks devices and
 * hands the worker one QtAudioOutput per stream. On start, that output opens a QAudioSink in push
 * mode. It counts the bytes written and estimates the bytes heard from the sink's processed time.
 * It also tracks when that count last moved, so a device that stops playing can be reported as
 * stalled.
 */
#include "platform/speech/QtAudioBackend.h"

#include <QAbstractEventDispatcher>
#include <QAudioFormat>
#include <QAudioSink>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QThread>

namespace qel::speech {

namespace {

// The worker looks at the device every 10 ms; a stream that has made no progress for 3 s while not
// suspended counts as stalled.
constexpr std::chrono::milliseconds PollInterval {10};
constexpr qint64 StallMilliseconds = 3000;
constexpr qint64 MicrosecondsPerSecond = 1'000'000;

QAudioFormat toQt(const AudioFormat &format)
{
    QAudioFormat out;
    out.setSampleRate(format.sampleRate);
    out.setChannelCount(format.channels);
    // Any width other than 8 bits is treated as signed 16-bit.
    out.setSampleFormat(format.bitsPerSample == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    return out;
}

AudioOutputToken toToken(const QAudioDevice &device)
{
    return {device.id(), device.description(), device};
}

// One stream on a QAudioSink in push mode.
class QtAudioOutput final : public IAudioOutput
{
public:
    QtAudioOutput(const QAudioDevice &device, const AudioFormat &format)
        : m_device(device)
        , m_format(format)
    {
    }

    ~QtAudioOutput() override { stop(); }

    Status start() override
    {
        // The sink is a QObject made on the thread that calls start(), so its notifications arrive
        // in that thread's event queue, which poll() processes.
        m_sink = std::make_unique<QAudioSink>(m_device, toQt(m_format));
        // The buffer holds a quarter second of bytes: 88200 bytes per second gives 22050.
        m_sink->setBufferSize(m_format.byteRate() / 4);
        m_io = m_sink->start();
        // A failed open leaves the sink in place; stop(), which the destructor also runs, releases
        // it.
        if (!m_io || m_sink->error() != QAudio::NoError)
            return VbError {SpeechErrorNumber::NoDevice, QStringLiteral("The audio output device cannot be opened")};
        m_progressTimer.start();
        return std::nullopt;
    }

    qint64 bytesFree() const override { return m_sink ? m_sink->bytesFree() : 0; }

    qint64 write(const char *data, qint64 size) override
    {
        if (!m_io)
            return 0;
        // Push mode may take fewer bytes than offered; only what was taken is counted, and an
        // error counts as 0.
        const qint64 written = m_io->write(data, size);
        if (written > 0)
            m_written += written;
        return std::max<qint64>(written, 0);
    }

    qint64 processedBytes() const override
    {
        if (!m_sink)
            return m_written;
        // An underrun means the sink went idle because it ran out of data, so every written byte
        // has been played.
        if (m_sink->state() == QAudio::IdleState && m_sink->error() == QAudio::UnderrunError)
            return m_written; // everything written has been played
        // Example: 500000 µs at 22050 Hz is 11025 frames, which is 22050 bytes at a blockAlign of
        // 2; the result never exceeds what was written.
        const qint64 frames = m_sink->processedUSecs() * m_format.sampleRate / MicrosecondsPerSecond;
        return std::min(m_written, frames * m_format.blockAlign());
    }

    void suspend() override
    {
        if (m_sink)
            m_sink->suspend();
        m_suspended = true;
    }

    void resume() override
    {
        if (m_sink)
            m_sink->resume();
        m_suspended = false;
        // Time spent suspended does not count toward a stall.
        m_progressTimer.restart();
    }

    void stop() override
    {
        if (m_sink) {
            m_sink->stop();
            m_sink.reset();
        }
        // m_io belonged to the sink, so it is cleared and later writes take nothing.
        m_io = nullptr;
    }

    void poll() override
    {
        // The sink reports state changes through this thread's event queue.
        if (auto *dispatcher = QThread::currentThread()->eventDispatcher())
            dispatcher->processEvents(QEventLoop::AllEvents);
        const qint64 processed = processedBytes();
        // The progress timer restarts only when the processed count moves.
        if (processed != m_lastProcessed) {
            m_lastProcessed = processed;
            m_progressTimer.restart();
        }
    }

    bool stalled() const override
    {
        // Example: 1000 bytes written, 800 heard and no change for more than 3000 ms while not
        // suspended gives true.
        return !m_suspended && m_lastProcessed < m_written && m_progressTimer.elapsed() > StallMilliseconds;
    }

    std::chrono::milliseconds pollInterval() const override { return PollInterval; }

private:
    QAudioDevice m_device;
    AudioFormat m_format;
    std::unique_ptr<QAudioSink> m_sink;
    QIODevice *m_io = nullptr; // owned by the sink
    qint64 m_written = 0;
    qint64 m_lastProcessed = 0;
    bool m_suspended = false;
    QElapsedTimer m_progressTimer;
};

} // namespace

QList<AudioOutputToken> QtAudioBackend::outputs() const
{
    QList<AudioOutputToken> tokens;
    for (const QAudioDevice &device : QMediaDevices::audioOutputs())
        tokens.append(toToken(device));
    return tokens;
}

std::optional<AudioOutputToken> QtAudioBackend::defaultOutput() const
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return std::nullopt;
    return toToken(device);
}

bool QtAudioBackend::isFormatSupported(const AudioOutputToken &output, const AudioFormat &format) const
{
    // Tokens with no Qt device accept every format.
    return output.device.isNull() || output.device.isFormatSupported(toQt(format));
}

std::unique_ptr<IAudioOutput> QtAudioBackend::create(const AudioOutputToken &output, const AudioFormat &format)
{
    // Only builds the output; the caller must call start() before writing.
    return std::make_unique<QtAudioOutput>(output.device, format);
}

} // namespace qel::speech
