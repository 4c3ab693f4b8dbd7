#pragma once

#include "platform/core/VbError.h"

#include <QString>

#include <memory>
#include <vector>

namespace qel::speech {

// The format of a wave file as its fmt chunk gives it.
struct WavInfo
{
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    int blockAlign = 0;
    int formatTag = 0; // 1 PCM, 3 IEEE float, 0xFFFE extensible
    qint64 byteRate = 0; // sampleRate x blockAlign
    qint64 frames = 0; // whole frames of sound the file really holds
    qint64 dataBytes = 0; // frames x blockAlign

    bool operator==(const WavInfo &) const = default;
};

// Reads a RIFF/WAVE file of integer PCM (8, 16, 24, 32 bit) or float samples, any number of channels,
// as mono float samples in [-1, 1]. A data chunk that claims more than the file holds is cut to what is there.
class WavReader
{
public:
    static constexpr int FormatPcm = 1;
    static constexpr int FormatFloat = 3;
    static constexpr int FormatExtensible = 0xFFFE;

    WavReader();
    ~WavReader();
    WavReader(const WavReader &) = delete;
    WavReader &operator=(const WavReader &) = delete;

    [[nodiscard]] Status open(const QString &path);
    void close();
    bool isOpen() const;
    const WavInfo &info() const { return m_info; }

    // Appends up to maxFrames frames, averaged down to mono; returns how many were read (0 at the end).
    qint64 readMono(std::vector<float> &out, qint64 maxFrames);
    qint64 framesRead() const { return m_framesRead; }
    // The bytes of the data chunk consumed so far.
    qint64 bytesRead() const { return m_framesRead * m_info.blockAlign; }

private:
    struct File;
    std::unique_ptr<File> m_file;
    WavInfo m_info;
    qint64 m_framesRead = 0;
    std::vector<float> m_interleaved;
};

} // namespace qel::speech
