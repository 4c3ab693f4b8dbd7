/*
 * Implements a test sound backend in which every output stream shares one FakeAudioDevice.
 * Starting a stream resets the device's buffer and counters. A stream accepts bytes only while
 * fewer than the buffer size are written but not yet played. The test moves the clock with
 * advance(), which marks buffered bytes as played and then calls the wake-up hook registered
 * through the output. All device state is read and written under the device mutex.
 */
#include "platform/speech/FakeAudioBackend.h"

namespace qel::speech {

// One stream on the fake device.
class FakeAudioOutput final : public IAudioOutput
{
public:
    FakeAudioOutput(std::shared_ptr<FakeAudioDevice> device, const AudioFormat &format)
        : m_device(std::move(device))
        , m_format(format)
    {
    }

    // Destroying an output closes the shared device even if a newer output has opened it since.
    ~FakeAudioOutput() override { stop(); }

    Status start() override
    {
        std::lock_guard lock(m_device->m_mutex);
        m_device->m_open = true;
        m_device->m_suspended = false;
        m_device->m_played = 0;
        // Clearing the bytes makes written() show only this stream; m_opened counts each start.
        m_device->m_written.clear();
        m_device->m_format = m_format;
        ++m_device->m_opened;
        return std::nullopt;
    }

    qint64 bytesFree() const override
    {
        std::lock_guard lock(m_device->m_mutex);
        // For example, with a 4096-byte buffer, 5000 bytes written and 2000 played, 1096 bytes are
        // free.
        return m_device->m_bufferSize - (m_device->m_written.size() - m_device->m_played);
    }

    qint64 write(const char *data, qint64 size) override
    {
        std::lock_guard lock(m_device->m_mutex);
        const qint64 room = m_device->m_bufferSize - (m_device->m_written.size() - m_device->m_played);
        // A write larger than the room is taken in part and a negative size takes nothing. With
        // 100 bytes free, a 300-byte write keeps 100 and returns 100.
        const qint64 taken = std::clamp<qint64>(size, 0, room);
        m_device->m_written.append(data, taken);
        return taken;
    }

    qint64 processedBytes() const override
    {
        std::lock_guard lock(m_device->m_mutex);
        return m_device->m_played;
    }

    void suspend() override
    {
        std::lock_guard lock(m_device->m_mutex);
        m_device->m_suspended = true;
    }

    void resume() override
    {
        std::lock_guard lock(m_device->m_mutex);
        m_device->m_suspended = false;
    }

    void stop() override
    {
        std::lock_guard lock(m_device->m_mutex);
        m_device->m_open = false;
        // Stop drops the wake-up hook and start does not restore it, so a new stream needs
        // setWakeUp again.
        m_device->m_wakeUp = nullptr;
    }

    // The test's clock moves the device: wait for its wake-up call instead of looking regularly.
    std::chrono::milliseconds pollInterval() const override { return std::chrono::minutes(10); }

    void setWakeUp(std::function<void()> wakeUp) override
    {
        std::lock_guard lock(m_device->m_mutex);
        m_device->m_wakeUp = std::move(wakeUp);
    }

private:
    std::shared_ptr<FakeAudioDevice> m_device;
    AudioFormat m_format;
};

FakeAudioDevice::FakeAudioDevice(qint64 bufferSize)
    : m_bufferSize(bufferSize)
{
}

void FakeAudioDevice::advance(qint64 bytes)
{
    std::function<void()> wakeUp;
    {
        std::lock_guard lock(m_mutex);
        // While the device is closed or suspended nothing plays and the hook is not called.
        if (!m_open || m_suspended)
            return;
        // Play never passes the end of what was written: advancing by 5000 with 300 bytes written
        // sets played to 300.
        m_played = std::min<qint64>(m_played + bytes, m_written.size());
        // The hook is copied and then called outside the lock, because it may call back into the
        // output, whose methods take the same non-recursive mutex.
        wakeUp = m_wakeUp;
    }
    if (wakeUp)
        wakeUp();
}

qint64 FakeAudioDevice::buffered() const
{
    std::lock_guard lock(m_mutex);
    // A closed device reports 0 buffered even if unplayed bytes remain.
    return m_open ? m_written.size() - m_played : 0;
}

qint64 FakeAudioDevice::played() const
{
    std::lock_guard lock(m_mutex);
    return m_played;
}

QByteArray FakeAudioDevice::written() const
{
    std::lock_guard lock(m_mutex);
    return m_written;
}

bool FakeAudioDevice::isOpen() const
{
    std::lock_guard lock(m_mutex);
    return m_open;
}

bool FakeAudioDevice::isSuspended() const
{
    std::lock_guard lock(m_mutex);
    return m_suspended;
}

int FakeAudioDevice::streamsOpened() const
{
    std::lock_guard lock(m_mutex);
    return m_opened;
}

AudioFormat FakeAudioDevice::lastFormat() const
{
    std::lock_guard lock(m_mutex);
    return m_format;
}

FakeAudioBackend::FakeAudioBackend(QList<AudioOutputToken> outputs, qint64 bufferSize)
    : m_outputs(std::move(outputs))
    , m_device(std::make_shared<FakeAudioDevice>(bufferSize))
{
}

void FakeAudioBackend::setUnsupportedFormats(const QSet<int> &sampleRates)
{
    m_unsupportedRates = sampleRates;
}

QList<AudioOutputToken> FakeAudioBackend::outputs() const
{
    return m_outputs;
}

std::optional<AudioOutputToken> FakeAudioBackend::defaultOutput() const
{
    if (m_outputs.isEmpty())
        return std::nullopt;
    // The first listed output is the default.
    return m_outputs.first();
}

bool FakeAudioBackend::isFormatSupported(const AudioOutputToken &, const AudioFormat &format) const
{
    // Only the sample rate decides; the output is ignored.
    return !m_unsupportedRates.contains(format.sampleRate);
}

std::unique_ptr<IAudioOutput> FakeAudioBackend::create(const AudioOutputToken &, const AudioFormat &format)
{
    // Every output created shares the one device, whatever output token is passed.
    return std::make_unique<FakeAudioOutput>(m_device, format);
}

} // namespace qel::speech
