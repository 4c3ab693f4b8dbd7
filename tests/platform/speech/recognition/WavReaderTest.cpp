/*
 * Tests WavReader on wave files assembled byte by byte by build. Each case can vary the format
 * tag, channel count, rate, sample width, extensible fmt layout, an extra chunk before data, and a
 * claimed data size that disagrees with the bytes present. Each case opens the file, compares the
 * parsed WavInfo, reads down-mixed mono floats and checks the count of consumed bytes. Further
 * tests read in blocks and check that non-wave, unsupported and missing files are refused, leaving
 * the reader closed and creating no file.
 */
#include "platform/speech/recognition/WavReader.h"

#include "tests/platform/speech/recognition/SpeechFixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

using qel::speech::WavInfo;
using qel::speech::WavReader;

namespace {

// Appends the low `size` bytes of value, lowest first.
void appendLe(QByteArray &bytes, quint32 value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.append(char((value >> (8 * i)) & 0xFF));
}

// The pieces of a wave file a case varies.
struct WaveShape
{
    int formatTag = 1;
    int channels = 1;
    int sampleRate = 16000;
    int bits = 16;
    bool extensible = false;
    QByteArray chunkBeforeData; // a whole chunk, pad byte included
    QByteArray samples;
    qint64 claimedDataBytes = -1; // -1: the real size
};

// The fmt chunk is built first so its length can be written ahead of it: 16 bytes for a plain
// format, 40 for the extensible layout. The RIFF size covers the whole body, whatever data size is
// claimed.
QByteArray build(const WaveShape &shape)
{
    // Block align is the number of bytes per frame; e.g. 2 channels of 16 bits gives 4.
    const int blockAlign = shape.channels * shape.bits / 8;
    QByteArray fmt;
    // An extensible file carries 0xFFFE as its tag and moves the real format tag into the
    // sub-format.
    appendLe(fmt, shape.extensible ? 0xFFFE : shape.formatTag, 2);
    appendLe(fmt, shape.channels, 2);
    appendLe(fmt, shape.sampleRate, 4);
    appendLe(fmt, shape.sampleRate * blockAlign, 4);
    appendLe(fmt, blockAlign, 2);
    appendLe(fmt, shape.bits, 2);
    if (shape.extensible) {
        // Extension size and valid bits, then a channel mask chosen by whether there are two
        // channels.
        appendLe(fmt, 22, 2);
        appendLe(fmt, shape.bits, 2);
        appendLe(fmt, shape.channels == 2 ? 3 : 4, 4);
        // the sub-format GUID: the format tag followed by the fixed tail of KSDATAFORMAT_SUBTYPE_PCM
        appendLe(fmt, shape.formatTag, 4);
        static const unsigned char tail[] = {0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        fmt.append(reinterpret_cast<const char *>(tail), sizeof tail);
    }
    QByteArray body("WAVEfmt ");
    appendLe(body, fmt.size(), 4);
    body.append(fmt);
    body.append(shape.chunkBeforeData);
    body.append("data");
    // A negative claimedDataBytes writes the real sample length; otherwise the claimed value is
    // written, and it may exceed what follows.
    appendLe(body, shape.claimedDataBytes < 0 ? shape.samples.size() : shape.claimedDataBytes, 4);
    body.append(shape.samples);
    QByteArray file("RIFF");
    appendLe(file, body.size(), 4);
    return file + body;
}

// Each value is narrowed to 16 bits and then taken as unsigned, so negatives keep their
// two's-complement bytes.
QByteArray int16s(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (const int value : values)
        appendLe(bytes, quint16(qint16(value)), 2);
    return bytes;
}

QByteArray floats(std::initializer_list<float> values)
{
    QByteArray bytes;
    for (const float value : values) {
        quint32 bits;
        // memcpy takes the float's bit pattern as an integer, which is then written little-endian.
        std::memcpy(&bits, &value, 4);
        appendLe(bytes, bits, 4);
    }
    return bytes;
}

// A LIST chunk of odd size 5 followed by its pad byte, so the reader must skip 6 body bytes, not
// 5, to find data.
QByteArray oddListChunk()
{
    QByteArray chunk("LIST");
    appendLe(chunk, 5, 4);
    chunk.append("INFOx");
    chunk.append('\0'); // pad byte of the odd size
    return chunk;
}

// A named shape, the WavInfo the reader must report for it, and the mono samples it must give.
struct ReaderCase
{
    const char *name;
    WaveShape shape;
    WavInfo expected;
    std::vector<float> mono;
};

} // namespace

TEST(WavReader, ReadsEachFormatWithItsOwnByteRateAsMono)
{
    // WavInfo is given positionally: rate, channels, bits, bytes per frame, format tag, byte rate,
    // frames and data bytes. Stereo is averaged to mono, so 16384 and 0 give 0.25. The extensible
    // case reports 0xFFFE as its tag. A claimed 4000 bytes still yields only the 4 that are
    // present.
    const ReaderCase cases[] = {
        {"pcm16 mono", {1, 1, 16000, 16, false, {}, int16s({0, 16384, -16384})}, {16000, 1, 16, 2, 1, 32000, 3, 6},
         {0.0f, 0.5f, -0.5f}},
        {"pcm16 stereo 44.1 kHz", {1, 2, 44100, 16, false, {}, int16s({16384, 0, -16384, -16384})},
         {44100, 2, 16, 4, 1, 176400, 2, 8}, {0.25f, -0.5f}},
        {"pcm8", {1, 1, 8000, 8, false, {}, QByteArray("\x80\xC0", 2)}, {8000, 1, 8, 1, 1, 8000, 2, 2}, {0.0f, 0.5f}},
        {"float32", {3, 1, 22050, 32, false, {}, floats({0.25f, -1.0f})}, {22050, 1, 32, 4, 3, 88200, 2, 8},
         {0.25f, -1.0f}},
        {"extensible pcm16 stereo", {1, 2, 48000, 16, true, {}, int16s({16384, 16384})},
         {48000, 2, 16, 4, 0xFFFE, 192000, 1, 4}, {0.5f}},
        {"odd LIST chunk with its pad byte before data", {1, 1, 16000, 16, false, oddListChunk(), int16s({16384})},
         {16000, 1, 16, 2, 1, 32000, 1, 2}, {0.5f}},
        {"data size larger than the file", {1, 1, 16000, 16, false, {}, int16s({16384, 16384}), 4000},
         {16000, 1, 16, 2, 1, 32000, 2, 4}, {0.5f, 0.5f}},
    };
    QTemporaryDir folder;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder.filePath(QStringLiteral("case.wav"));
        ASSERT_TRUE(qel::speech::testing::writeFile(path, build(c.shape)));
        WavReader reader;
        const auto error = reader.open(path);
        // The message is streamed only when the assertion fails, so error is dereferenced only
        // when it holds a value.
        ASSERT_FALSE(error) << error->description.toStdString();
        EXPECT_EQ(reader.info(), c.expected);
        std::vector<float> mono;
        // Asking for 100 frames returns only as many frames as the data holds.
        EXPECT_EQ(reader.readMono(mono, 100), qint64(c.mono.size()));
        ASSERT_EQ(mono.size(), c.mono.size());
        for (size_t i = 0; i < mono.size(); ++i)
            EXPECT_NEAR(mono[i], c.mono[i], 1e-3) << "sample " << i;
        // The consumed bytes equal the real data bytes, even when a larger size was claimed.
        EXPECT_EQ(reader.bytesRead(), c.expected.dataBytes);
        // Another read at the end yields zero frames.
        EXPECT_EQ(reader.readMono(mono, 100), 0);
    }
}

TEST(WavReader, ReadsInBlocksAndCountsConsumedBytes)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("blocks.wav"));
    // Stereo 16-bit at 8000 Hz: six samples make three frames of 4 bytes each.
    ASSERT_TRUE(qel::speech::testing::writeFile(path, build({1, 2, 8000, 16, false, {}, int16s({1, 2, 3, 4, 5, 6})})));
    WavReader reader;
    ASSERT_FALSE(reader.open(path));
    std::vector<float> mono;
    // Two frames consume 8 bytes; the next call gets the one frame left, reaching 12. Each read
    // appends to mono, which ends with 3 samples.
    EXPECT_EQ(reader.readMono(mono, 2), 2);
    EXPECT_EQ(reader.bytesRead(), 8);
    EXPECT_EQ(reader.readMono(mono, 2), 1);
    EXPECT_EQ(reader.bytesRead(), 12);
    EXPECT_EQ(mono.size(), 3u);
}

TEST(WavReader, RefusesFilesThatAreNotPcmWaveAndCreatesNothing)
{
    QTemporaryDir folder;
    const QString text = folder.filePath(QStringLiteral("notes.wav"));
    ASSERT_TRUE(qel::speech::testing::writeFile(text, QByteArray("This is not a wave file at all, just text.")));
    const QString adpcm = folder.filePath(QStringLiteral("mulaw.wav"));
    // Format tag 7 in an otherwise well-formed file must be refused.
    ASSERT_TRUE(qel::speech::testing::writeFile(adpcm, build({7, 1, 8000, 8, false, {}, QByteArray(16, '\x7F')})));
    const QString missing = folder.filePath(QStringLiteral("missing.wav"));
    for (const QString &path : {text, adpcm, missing}) {
        SCOPED_TRACE(path.toStdString());
        WavReader reader;
        const auto error = reader.open(path);
        ASSERT_TRUE(error);
        EXPECT_FALSE(error->description.isEmpty());
        EXPECT_FALSE(reader.isOpen());
    }
    // Opening a missing path for reading must not create it.
    EXPECT_FALSE(QFile::exists(missing));
}
