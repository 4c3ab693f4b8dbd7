#pragma once

#include "platform/core/VbError.h"
#include "platform/speech/AudioFormat.h"
#include "platform/speech/SpeechTypes.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <mutex>

namespace qel::speech {

// A wave file that a voice speaks into. The file is written to a temporary file in the target's folder and
// renamed into place by Close, so a failed or abandoned export leaves an existing file as it was.
// The voice writes from its worker thread; every member is safe to call from any thread.
class WaveFileStream
{
public:
    WaveFileStream();
    ~WaveFileStream();
    WaveFileStream(const WaveFileStream &) = delete;
    WaveFileStream &operator=(const WaveFileStream &) = delete;

    int32_t formatType() const;
    // One of the formats 4..39; it cannot change while the file is open.
    Status setFormatType(int32_t type);
    AudioFormat format() const;

    // Only SSFMCreateForWrite is supported: an existing file is replaced on Close.
    Status Open(const QString &fileName, int32_t mode = SSFMCreateForWrite, bool doEvents = false);
    // Writes the header with the final sizes and puts the file in place; after a failed write the old file stays.
    Status Close();

    bool isOpen() const;
    QString fileName() const;
    qint64 bytesWritten() const;

    // Appends sample bytes in the stream's format.
    Status write(const char *data, qint64 size);

private:
    struct OpenFile;

    mutable std::mutex m_mutex;
    int32_t m_formatType = SpeechAudioFormatType::Default;
    QString m_fileName;
    std::unique_ptr<OpenFile> m_file;
    Status m_writeError; // a failed write spoils the file: Close reports it and keeps the old file
};

} // namespace qel::speech
