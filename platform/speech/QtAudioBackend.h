/*
 * Declares the Qt Multimedia side of IAudioBackend; its per-stream outputs are built on the worker
 * thread and open their device only when started.
 */
#pragma once

#include "platform/speech/IAudioOutput.h"

namespace qel::speech {

// Qt Multimedia's outputs (QMediaDevices), played through QAudioSink.
class QtAudioBackend final : public IAudioBackend
{
public:
    QList<AudioOutputToken> outputs() const override;
    std::optional<AudioOutputToken> defaultOutput() const override;
    bool isFormatSupported(const AudioOutputToken &output, const AudioFormat &format) const override;
    std::unique_ptr<IAudioOutput> create(const AudioOutputToken &output, const AudioFormat &format) override;
};

} // namespace qel::speech
