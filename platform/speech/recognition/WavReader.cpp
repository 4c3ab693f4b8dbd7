/*
 * Opens a wave file with libsndfile and accepts only plain, extensible or RF64 WAV with an
 * encoding bitsOf knows. WavInfo is filled from what the library reports. readMono reads whole
 * frames as floats, averages the channels and counts frames, from which the data-chunk byte
 * position is derived. A failed open leaves the reader closed, since close runs first and m_file
 * is set only on success.
 */
#include "platform/speech/recognition/WavReader.h"

#include <QFile>

#include <sndfile.h>

#include <algorithm>

namespace qel::speech {

struct WavReader::File
{
    // Closed here, so resetting m_file closes the file.
    SNDFILE *handle = nullptr;
    ~File()
    {
        if (handle)
            sf_close(handle);
    }
};

namespace {

// Bits per sample of the sample encodings the reader accepts; 0 for any other encoding.
int bitsOf(int subtype)
{
    switch (subtype) {
    case SF_FORMAT_PCM_U8:
    case SF_FORMAT_PCM_S8:
        // Signed and unsigned 8-bit samples both count as 8 bits.
        return 8;
    case SF_FORMAT_PCM_16:
        return 16;
    case SF_FORMAT_PCM_24:
        return 24;
    case SF_FORMAT_PCM_32:
    // 32-bit integer and float share a width, so only formatTag tells them apart.
    case SF_FORMAT_FLOAT:
        return 32;
    case SF_FORMAT_DOUBLE:
        return 64;
    default:
        return 0;
    }
}

} // namespace

WavReader::WavReader() = default;
WavReader::~WavReader() = default;

Status WavReader::open(const QString &path)
{
    close();
    // Checked first so that a missing file gets FileNotFound rather than libsndfile's generic
    // error.
    if (!QFile::exists(path))
        return VbError {ErrorNumber::FileNotFound, QStringLiteral("File not found: %1").arg(path)};
    SF_INFO sfInfo {};
    auto file = std::make_unique<File>();
    file->handle = sf_open(QFile::encodeName(path).constData(), SFM_READ, &sfInfo);
    if (!file->handle)
        return VbError {ErrorNumber::PathFileAccess,
                        QStringLiteral("Cannot read %1 as a wave file: %2").arg(path, QString::fromUtf8(sf_strerror(nullptr)))};
    const int major = sfInfo.format & SF_FORMAT_TYPEMASK;
    const int subtype = sfInfo.format & SF_FORMAT_SUBMASK;
    // libsndfile also opens other containers, such as AIFF or FLAC; these are refused here.
    if (major != SF_FORMAT_WAV && major != SF_FORMAT_WAVEX && major != SF_FORMAT_RF64)
        return VbError {ErrorNumber::PathFileAccess, QStringLiteral("%1 is not a RIFF wave file").arg(path)};
    const int bits = bitsOf(subtype);
    if (bits == 0 || sfInfo.channels < 1 || sfInfo.samplerate < 1)
        return VbError {ErrorNumber::PathFileAccess,
                        QStringLiteral("%1 holds neither PCM nor floating-point samples").arg(path)};

    WavInfo info;
    info.sampleRate = sfInfo.samplerate;
    info.channels = sfInfo.channels;
    info.bitsPerSample = bits;
    // For example, stereo 24-bit gives 2 × 24 / 8 = 6 bytes per frame, and at 44100 Hz a byteRate
    // of 264600.
    info.blockAlign = sfInfo.channels * bits / 8;
    info.formatTag = major == SF_FORMAT_WAVEX ? FormatExtensible
        : (subtype == SF_FORMAT_FLOAT || subtype == SF_FORMAT_DOUBLE) ? FormatFloat
                                                                      : FormatPcm;
    info.byteRate = qint64(info.sampleRate) * info.blockAlign;
    info.frames = sfInfo.frames;
    // dataBytes is derived from the frames libsndfile reports, not from the chunk's own size
    // field.
    info.dataBytes = info.frames * info.blockAlign;

    m_file = std::move(file);
    m_info = info;
    m_framesRead = 0;
    return {};
}

void WavReader::close()
{
    m_file.reset();
    m_info = {};
    m_framesRead = 0;
}

bool WavReader::isOpen() const
{
    return m_file != nullptr;
}

qint64 WavReader::readMono(std::vector<float> &out, qint64 maxFrames)
{
    if (!m_file || maxFrames <= 0)
        return 0;
    // Never asks for more than the frames left, so reading stops exactly at info.frames.
    const qint64 wanted = std::min(maxFrames, m_info.frames - m_framesRead);
    if (wanted <= 0)
        return 0;
    const int channels = m_info.channels;
    m_interleaved.resize(size_t(wanted) * channels);
    // By default libsndfile returns integer samples scaled to about [-1, 1].
    const sf_count_t got = sf_readf_float(m_file->handle, m_interleaved.data(), wanted);
    if (got <= 0)
        return 0;
    out.reserve(out.size() + size_t(got));
    for (sf_count_t frame = 0; frame < got; ++frame) {
        const float *sample = m_interleaved.data() + frame * channels;
        float sum = 0.0f;
        for (int channel = 0; channel < channels; ++channel)
            sum += sample[channel];
        // For example, a stereo frame of 0.5 and -0.25 gives 0.125.
        out.push_back(sum / float(channels));
    }
    m_framesRead += got;
    return got;
}

} // namespace qel::speech
