/*
 * Writes a wave file through a QSaveFile, so the target is replaced only when Close succeeds. Open
 * creates the temporary file and passes its descriptor to libsndfile, which writes the header.
 * write passes raw sample bytes through to libsndfile, and Close finishes the header before
 * committing or cancelling the temporary file. The first failed write is kept in m_writeError:
 * every later write returns it at once, and Close discards the temporary file. Every public member
 * takes m_mutex, and the format can change only while no file is open.
 */
#include "platform/speech/WaveFileStream.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <sndfile.h>
#include <utility>

namespace qel::speech {

namespace {

// The libsndfile handle of one open file.
class SndFileHandle
{
public:
    SndFileHandle() = default;
    ~SndFileHandle() { close(); }
    SndFileHandle(const SndFileHandle &) = delete;
    SndFileHandle &operator=(const SndFileHandle &) = delete;

    Status openForWriting(int fd, const AudioFormat &format)
    {
        SF_INFO info {};
        info.samplerate = format.sampleRate;
        info.channels = format.channels;
        // A format with 8 bits per sample is written as unsigned PCM, the WAV convention for 8-bit
        // sound. Every other bitsPerSample value becomes 16-bit signed PCM.
        info.format = SF_FORMAT_WAV | (format.bitsPerSample == 8 ? SF_FORMAT_PCM_U8 : SF_FORMAT_PCM_16);
        // SF_FALSE leaves the descriptor open when libsndfile closes, because the QSaveFile owns
        // it and must still commit or cancel it.
        m_file = sf_open_fd(fd, SFM_WRITE, &info, SF_FALSE);
        if (!m_file)
            return VbError {ErrorNumber::PathFileAccess, QString::fromUtf8(sf_strerror(nullptr))};
        return std::nullopt;
    }

    Status write(const char *data, qint64 size)
    {
        // sf_write_raw copies the bytes without conversion, so callers must already supply samples
        // in the stream's format. A short count is reported as a full disk.
        const sf_count_t written = sf_write_raw(m_file, data, size);
        if (written != size)
            return VbError {ErrorNumber::DiskFull, QString::fromUtf8(sf_strerror(m_file))};
        return std::nullopt;
    }

    Status close()
    {
        // A second close does nothing, because the first one nulls m_file.
        if (!m_file)
            return std::nullopt;
        // On a file open for writing, sf_close rewrites the header with the final data sizes.
        const int result = sf_close(m_file);
        m_file = nullptr;
        if (result != 0)
            return VbError {ErrorNumber::PathFileAccess, QString::fromUtf8(sf_error_number(result))};
        return std::nullopt;
    }

private:
    SNDFILE *m_file = nullptr;
};

// Works out why QSaveFile::open failed, starting with the folder. A missing folder gives
// PathNotFound. An unwritable folder, or an existing file that is read-only, gives
// PermissionDenied. Anything else reports the QSaveFile's own error text.
VbError openError(const QString &fileName, const QSaveFile &file)
{
    const QFileInfo info(fileName);
    const QFileInfo folder(info.absolutePath());
    if (!folder.isDir())
        return {ErrorNumber::PathNotFound,
            QStringLiteral("Path not found: %1").arg(QDir::toNativeSeparators(folder.filePath()))};
    if (!folder.isWritable() || (info.exists() && !info.isWritable()))
        return {ErrorNumber::PermissionDenied, QStringLiteral("Permission denied: %1").arg(fileName)};
    return {ErrorNumber::PathFileAccess, QStringLiteral("Path/File access error: %1").arg(file.errorString())};
}

} // namespace

// Holds everything that exists only while a file is open. A QSaveFile destroyed without commit
// drops its temporary file.
struct WaveFileStream::OpenFile
{
    explicit OpenFile(const QString &fileName)
        : file(fileName)
    {
    }

    QSaveFile file; // the temporary file, renamed into place on commit
    // Declared after file so it is destroyed first, closing the libsndfile handle while the
    // descriptor is still open.
    SndFileHandle sound;
    // Counts the sample bytes accepted so far, not including the header.
    qint64 written = 0;
};

WaveFileStream::WaveFileStream() = default;

WaveFileStream::~WaveFileStream()
{
    std::lock_guard lock(m_mutex);
    if (m_file) {
        // Never committed: the temporary file goes, the old file stays.
        (void)m_file->sound.close();
        m_file->file.cancelWriting();
    }
}

int32_t WaveFileStream::formatType() const
{
    std::lock_guard lock(m_mutex);
    return m_formatType;
}

Status WaveFileStream::setFormatType(int32_t type)
{
    std::lock_guard lock(m_mutex);
    if (!AudioFormat::fromType(type))
        return VbError {SpeechErrorNumber::BadFormat, QStringLiteral("The audio format %1 is not supported").arg(type)};
    if (m_file)
        return VbError {
            SpeechErrorNumber::InvalidCall, QStringLiteral("The format cannot change while the file is open")};
    m_formatType = type;
    return std::nullopt;
}

AudioFormat WaveFileStream::format() const
{
    std::lock_guard lock(m_mutex);
    return *AudioFormat::fromType(m_formatType);
}

Status WaveFileStream::Open(const QString &fileName, int32_t mode, bool)
{
    std::lock_guard lock(m_mutex);
    if (m_file)
        return VbError {ErrorNumber::FileAlreadyOpen, QStringLiteral("File already open")};
    if (mode != SSFMCreateForWrite)
        return VbError {SpeechErrorNumber::InvalidCall, QStringLiteral("Only files created for writing are supported")};
    if (fileName.trimmed().isEmpty())
        return VbError {ErrorNumber::PathNotFound, QStringLiteral("No file name was given")};
    if (QFileInfo(fileName).isDir())
        return VbError {
            ErrorNumber::PathFileAccess, QStringLiteral("Path/File access error: %1 is a folder").arg(fileName)};

    auto file = std::make_unique<OpenFile>(fileName);
    if (!file->file.open(QIODevice::WriteOnly))
        return openError(fileName, file->file);
    // If libsndfile rejects the descriptor, the temporary file is cancelled so nothing is left
    // beside the target.
    if (auto error = file->sound.openForWriting(file->file.handle(), *AudioFormat::fromType(m_formatType))) {
        file->file.cancelWriting();
        return error;
    }
    m_fileName = fileName;
    m_file = std::move(file);
    // A newly opened file starts with no pending write error.
    m_writeError.reset();
    return std::nullopt;
}

Status WaveFileStream::Close()
{
    std::lock_guard lock(m_mutex);
    if (!m_file)
        return std::nullopt;
    // Moving m_file out first means the stream reads as closed whatever the outcome.
    auto file = std::move(m_file);
    // An earlier write error takes precedence over an error from closing.
    Status result = std::exchange(m_writeError, std::nullopt);
    const Status closed = file->sound.close();
    if (!result)
        result = closed;
    if (result) {
        file->file.cancelWriting();
        return result;
    }
    // commit renames the temporary file over the target; until then the old file is untouched.
    if (!file->file.commit())
        return VbError {
            ErrorNumber::PathFileAccess, QStringLiteral("Path/File access error: %1").arg(file->file.errorString())};
    return std::nullopt;
}

bool WaveFileStream::isOpen() const
{
    std::lock_guard lock(m_mutex);
    return m_file != nullptr;
}

QString WaveFileStream::fileName() const
{
    std::lock_guard lock(m_mutex);
    return m_fileName;
}

qint64 WaveFileStream::bytesWritten() const
{
    std::lock_guard lock(m_mutex);
    return m_file ? m_file->written : 0;
}

Status WaveFileStream::write(const char *data, qint64 size)
{
    std::lock_guard lock(m_mutex);
    if (!m_file)
        return VbError {SpeechErrorNumber::StreamClosed, QStringLiteral("The file stream is closed")};
    // Once a write has failed, later writes return the same error without touching the file.
    if (m_writeError)
        return m_writeError;
    if (auto error = m_file->sound.write(data, size)) {
        m_writeError = error;
        return error;
    }
    m_file->written += size;
    return std::nullopt;
}

} // namespace qel::speech
