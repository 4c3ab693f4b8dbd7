#pragma once

#include "platform/core/VbError.h"
#include "platform/speech/AudioFormat.h"
#include "platform/speech/SpeechTypes.h"

#include <QList>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace qel::speech {

// A sound device that plays one stream. Made, used and destroyed on the voice's worker thread.
class IAudioOutput
{
public:
    virtual ~IAudioOutput() = default;
    virtual Status start() = 0;
    virtual qint64 bytesFree() const = 0;
    virtual qint64 write(const char *data, qint64 size) = 0;
    // Bytes of the stream heard so far.
    virtual qint64 processedBytes() const = 0;
    virtual void suspend() = 0;
    virtual void resume() = 0;
    // Stops at once, dropping what is buffered.
    virtual void stop() = 0;
    // Lets the device do its own work on the worker thread between writes.
    virtual void poll() { }
    // True when the device has stopped playing while it still holds sound (the stream then ends).
    virtual bool stalled() const { return false; }
    // How long the worker waits before it looks again; `wakeUp` is called when the device moves on by itself.
    virtual std::chrono::milliseconds pollInterval() const = 0;
    virtual void setWakeUp(std::function<void()> wakeUp) { }
};

// The sound devices of the machine. Called on the user-interface thread, except create().
class IAudioBackend
{
public:
    virtual ~IAudioBackend() = default;
    virtual QList<AudioOutputToken> outputs() const = 0;
    virtual std::optional<AudioOutputToken> defaultOutput() const = 0;
    virtual bool isFormatSupported(const AudioOutputToken &output, const AudioFormat &format) const = 0;
    // Called on the worker thread for each stream.
    virtual std::unique_ptr<IAudioOutput> create(const AudioOutputToken &output, const AudioFormat &format) = 0;
};

} // namespace qel::speech
