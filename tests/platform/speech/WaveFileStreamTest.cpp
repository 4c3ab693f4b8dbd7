/*
 * Checks WaveFileStream, which keeps written PCM samples apart from the target file until Close.
 * On Close it writes a RIFF header with the final sizes and replaces the target. Cases cover the
 * header fields for several format types, keeping an old file until Close, leaving nothing behind
 * when a stream is dropped unclosed, refusing bad paths, and the format rules while open.
 */
#include "platform/speech/WaveFileStream.h"

#include "tests/platform/speech/WaveHeader.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qel;
using namespace qel::speech;

namespace {

// ASSERT_TRUE needs a function returning void, which is why this helper returns nothing.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file gives an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class WaveFileStreamTest : public ::testing::Test
{
protected:
    QTemporaryDir m_dir;
    QString path(const QString &name) const { return m_dir.filePath(name); }
};

TEST_F(WaveFileStreamTest, CloseWritesTheHeaderWithTheFinalSizes)
{
    struct Case
    {
        int type;
        int frames;
    };
    const Case cases[] = {{4, 1000}, {22, 500}, {39, 300}, {9, 7}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        const auto format = *AudioFormat::fromType(c.type);
        WaveFileStream stream;
        ASSERT_FALSE(stream.setFormatType(c.type));
        const QString file = path(QStringLiteral("out%1.wav").arg(c.type));
        ASSERT_FALSE(stream.Open(file, SSFMCreateForWrite));
        const QByteArray samples(c.frames * format.blockAlign(), '\x40');
        ASSERT_FALSE(stream.write(samples.constData(), samples.size()));
        EXPECT_EQ(stream.bytesWritten(), samples.size());
        ASSERT_FALSE(stream.Close());

        const auto header = WaveHeader::read(file);
        ASSERT_TRUE(header.has_value());
        EXPECT_EQ(header->riff, "RIFF");
        EXPECT_EQ(header->wave, "WAVE");
        EXPECT_EQ(header->fmt, "fmt ");
        EXPECT_EQ(header->fmtSize, 16u);
        EXPECT_EQ(header->formatTag, 1);
        EXPECT_EQ(header->channels, format.channels);
        EXPECT_EQ(header->sampleRate, uint32_t(format.sampleRate));
        EXPECT_EQ(header->byteRate, uint32_t(format.byteRate()));
        EXPECT_EQ(header->blockAlign, format.blockAlign());
        EXPECT_EQ(header->bitsPerSample, format.bitsPerSample);
        EXPECT_EQ(header->data, "data");
        EXPECT_EQ(header->dataSize, uint32_t(samples.size()));
        EXPECT_EQ(header->samples, samples);
        // RIFF data is padded to an even length. For example, 7 data bytes take one pad byte,
        // giving a file of 44 + 7 + 1 = 52 bytes.
        const qint64 pad = samples.size() % 2;
        EXPECT_EQ(header->fileSize, 44 + samples.size() + pad);
        // The RIFF size covers everything after its own 8-byte chunk header: the 4-byte WAVE tag,
        // the 24-byte fmt chunk, the 8-byte data header, then data and pad. For 7 data bytes that
        // is 44.
        EXPECT_EQ(header->riffSize, uint32_t(4 + 24 + 8 + samples.size() + pad));
    }
}

TEST_F(WaveFileStreamTest, AnExistingFileIsReplacedOnlyWhenTheStreamCloses)
{
    const QString file = path(QStringLiteral("Output1.WAV"));
    writeFile(file, "old contents");
    {
        WaveFileStream stream;
        ASSERT_FALSE(stream.Open(file));
        ASSERT_FALSE(stream.write("\x01\x02", 2));
        // Until Close, the old file keeps its contents.
        EXPECT_EQ(readFile(file), "old contents");
        ASSERT_FALSE(stream.Close());
    }
    EXPECT_EQ(WaveHeader::read(file)->dataSize, 2u);
}

TEST_F(WaveFileStreamTest, AnAbandonedStreamKeepsTheOldFileAndLeavesNoTemporaryFile)
{
    const QString file = path(QStringLiteral("keep.wav"));
    writeFile(file, "old contents");
    {
        WaveFileStream stream;
        ASSERT_FALSE(stream.Open(file));
        ASSERT_FALSE(stream.write("\x01\x02", 2));
    }
    EXPECT_EQ(readFile(file), "old contents");
    // Only the original file remains, so the stream left nothing of its own in the folder.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList {QStringLiteral("keep.wav")});
}

TEST_F(WaveFileStreamTest, OpenFailsWithAReasonForBadPlaces)
{
    const QString missing = path(QStringLiteral("no such folder/Output1.WAV"));
    WaveFileStream stream;
    const auto error = stream.Open(missing);
    ASSERT_TRUE(error.has_value());
    // A missing folder gives PathNotFound with a description, and the failed stream stays closed.
    EXPECT_EQ(error->number, ErrorNumber::PathNotFound);
    EXPECT_FALSE(error->description.isEmpty());
    EXPECT_FALSE(stream.isOpen());

    EXPECT_TRUE(stream.Open(m_dir.path()).has_value()); // a folder
    EXPECT_TRUE(stream.Open(QString()).has_value());
    // Opening for read is refused and must not create the file.
    EXPECT_TRUE(stream.Open(path(QStringLiteral("x.wav")), SSFMOpenForRead).has_value());
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("x.wav"))));
}

TEST_F(WaveFileStreamTest, FormatIsCheckedAndFixedWhileOpen)
{
    WaveFileStream stream;
    EXPECT_EQ(stream.formatType(), 22);
    // Types 40 and 3 are refused and leave the default 22 in place.
    EXPECT_TRUE(stream.setFormatType(40).has_value());
    EXPECT_TRUE(stream.setFormatType(3).has_value());
    EXPECT_EQ(stream.formatType(), 22);
    ASSERT_FALSE(stream.setFormatType(39));
    ASSERT_FALSE(stream.Open(path(QStringLiteral("f.wav"))));
    // Once the stream is open, its format cannot change.
    EXPECT_TRUE(stream.setFormatType(4).has_value());
    EXPECT_EQ(stream.formatType(), 39);
    EXPECT_TRUE(stream.Open(path(QStringLiteral("g.wav"))).has_value()); // already open
    ASSERT_FALSE(stream.Close());
    EXPECT_FALSE(stream.Close()); // closing twice is harmless
    // Writing to a closed stream fails.
    EXPECT_TRUE(stream.write("\0\0\0\0", 4).has_value());
}
