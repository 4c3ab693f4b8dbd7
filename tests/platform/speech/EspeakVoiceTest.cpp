// The voice over the real espeak-ng, writing wave files: no sound device is needed.
#include "platform/speech/EspeakEngine.h"
#include "platform/speech/FakeAudioBackend.h"
#include "platform/speech/SpeechVoice.h"
#include "platform/speech/WaveFileStream.h"
#include "tests/platform/speech/EventRecorder.h"
#include "tests/platform/speech/WaveHeader.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace qel;
using namespace qel::speech;

// Each test speaks into wave files in a temporary directory and reads what the voice reported
// through m_events. It is skipped when the engine is not available.
class EspeakVoiceTest : public ::testing::Test
{
protected:
    // m_events connects to m_voice while it is built, which relies on m_voice being declared
    // before it.
    EspeakVoiceTest()
        : m_voice(std::make_shared<EspeakEngine>(), std::make_shared<FakeAudioBackend>(QList<AudioOutputToken> {}))
        , m_events(m_voice)
    {
    }

    void SetUp() override
    {
        if (!m_voice.isAvailable())
            GTEST_SKIP() << "espeak-ng is not installed";
    }

    // Exports text to a file named after the format type and returns its parsed header. The
    // setters return an empty value on success, hence the false checks. The output is detached and
    // the stream closed before the file is read.
    std::optional<WaveHeader> exportText(
        const QString &text, int32_t type, int32_t flags = SVSFlagsAsync | SVSFPurgeBeforeSpeak)
    {
        const QString file = m_dir.filePath(QStringLiteral("Output%1.WAV").arg(type));
        auto stream = std::make_shared<WaveFileStream>();
        EXPECT_FALSE(stream->setFormatType(type));
        EXPECT_FALSE(stream->Open(file));
        EXPECT_FALSE(m_voice.SetAudioOutputStream(stream));
        // Counted before speaking, so the wait below is for this export's End and not an earlier
        // one.
        const int ends = m_events.count(QStringLiteral("End"));
        EXPECT_TRUE(m_voice.Speak(text, flags).ok());
        EXPECT_TRUE(m_voice.WaitUntilDone(-1));
        EXPECT_FALSE(m_voice.SetAudioOutput(std::nullopt));
        EXPECT_FALSE(stream->Close());
        EXPECT_TRUE(QTest::qWaitFor([&] { return m_events.count(QStringLiteral("End")) > ends; }));
        return WaveHeader::read(file);
    }

    SpeechVoice m_voice;
    EventRecorder m_events;
    QTemporaryDir m_dir;
};

TEST_F(EspeakVoiceTest, AmericanEnglishIsListedFirstAndSelected)
{
    const auto voices = m_voice.GetVoices();
    ASSERT_GT(voices.size(), 10);
    EXPECT_EQ(voices.first().description, QStringLiteral("English (America)"));
    EXPECT_EQ(m_voice.Voice(), voices.first());
    const auto indonesian = std::find_if(voices.cbegin(), voices.cend(),
        [](const VoiceToken &v) { return v.description == QStringLiteral("Indonesian"); });
    ASSERT_NE(indonesian, voices.cend());
    EXPECT_FALSE(m_voice.SetVoice(*indonesian));
}

// A Word line reads 'Word stream position start length'. The words of 'Saya makan nasi goreng'
// start at 0, 5, 11 and 16. Positions are rising byte offsets into the audio data, on whole blocks
// and within it, and the End line carries the data size.
TEST_F(EspeakVoiceTest, WordEventsMarkTheWordsOfThePlainText)
{
    const auto header = exportText(QStringLiteral("Saya makan nasi goreng"), SpeechAudioFormatType::Default);
    ASSERT_TRUE(header.has_value());
    const QStringList words = m_events.only({QStringLiteral("Word")});
    ASSERT_EQ(words.size(), 4);
    const std::pair<int, int> expected[] = {{0, 4}, {5, 5}, {11, 4}, {16, 6}};
    qint64 previous = -1;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(words[i].section(' ', 3, 3).toInt(), expected[i].first);
        EXPECT_EQ(words[i].section(' ', 4, 4).toInt(), expected[i].second);
        const qint64 position = words[i].section(' ', 2, 2).toLongLong();
        EXPECT_GT(position, previous);
        EXPECT_EQ(position % header->blockAlign, 0);
        EXPECT_LT(position, header->dataSize);
        previous = position;
    }
    EXPECT_EQ(m_events.lines.first(), QStringLiteral("Start 1 0"));
    EXPECT_EQ(m_events.lines.last(), QStringLiteral("End 1 %1").arg(header->dataSize));
    EXPECT_GT(m_events.count(QStringLiteral("Phoneme")), 10);
    EXPECT_EQ(m_events.count(QStringLiteral("Phoneme")), m_events.count(QStringLiteral("Viseme")));
}

TEST_F(EspeakVoiceTest, PositionsCountUtf16UnitsAndMarkup)
{
    // The bold A takes two UTF-16 units, 5 and 6, so 'susu' starts at 8, 'dan' at 13 and 'teh' at
    // 17. Only the last three words are checked.
    exportText(QStringLiteral("Kopi ") + QString::fromUcs4(U"\U0001D400") + QStringLiteral(" susu dan teh."),
        SpeechAudioFormatType::Default);
    const QStringList words = m_events.only({QStringLiteral("Word")});
    ASSERT_GE(words.size(), 3);
    const QStringList lastThree = words.mid(words.size() - 3);
    EXPECT_EQ(lastThree.value(0).section(' ', 3), QStringLiteral("8 4"));
    EXPECT_EQ(lastThree.value(1).section(' ', 3), QStringLiteral("13 3"));
    EXPECT_EQ(lastThree.value(2).section(' ', 3), QStringLiteral("17 3"));

    // Cleared so the markup export's lines are read alone.
    m_events.lines.clear();
    // With SVSFIsXML, offsets count the markup too: '<speak>' is 7 units, so 'Hi' is at 7, and
    // 'you' comes after the whole mark tag, at 28. The bookmark line must carry the name '3x' and
    // the value 3.
    exportText(QStringLiteral(R"(<speak>Hi <mark name="3x"/> you.</speak>)"), SpeechAudioFormatType::Default,
        SVSFlagsAsync | SVSFIsXML);
    EXPECT_EQ(m_events.only({QStringLiteral("Bookmark")}).value(0).section(' ', 3), QStringLiteral("3x 3"));
    const QStringList markupWords = m_events.only({QStringLiteral("Word")});
    ASSERT_EQ(markupWords.size(), 2);
    EXPECT_EQ(markupWords[0].section(' ', 3), QStringLiteral("7 2"));
    EXPECT_EQ(markupWords[1].section(' ', 3), QStringLiteral("28 3"));
}

// Format 22 is exported first and is the reference; the duration in every other format must stay
// within 2% of it.
TEST_F(EspeakVoiceTest, ExportsInSeveralFormatsLastTheSameTime)
{
    const QString text = QStringLiteral("The quick brown fox jumps over the lazy dog.");
    const int32_t types[] = {22, 4, 9, 35, 39};
    std::optional<double> reference;
    for (const int32_t type : types) {
        SCOPED_TRACE(type);
        const auto format = *AudioFormat::fromType(type);
        const auto header = exportText(text, type);
        ASSERT_TRUE(header.has_value());
        EXPECT_EQ(header->riff, "RIFF");
        EXPECT_EQ(header->wave, "WAVE");
        EXPECT_EQ(header->formatTag, 1);
        EXPECT_EQ(header->channels, format.channels);
        EXPECT_EQ(header->sampleRate, uint32_t(format.sampleRate));
        EXPECT_EQ(header->bitsPerSample, format.bitsPerSample);
        EXPECT_EQ(header->blockAlign, format.blockAlign());
        EXPECT_EQ(header->byteRate, uint32_t(format.byteRate()));
        EXPECT_EQ(header->dataSize % header->blockAlign, 0u);
        // The file is the 44-byte header plus the data, plus one pad byte when the data size is
        // odd; the RIFF size leaves out the first 8 bytes.
        EXPECT_EQ(header->fileSize, 44 + qint64(header->dataSize) + header->dataSize % 2);
        EXPECT_EQ(header->riffSize, uint32_t(header->fileSize - 8));
        EXPECT_GT(header->seconds(), 1.0);
        if (!reference)
            reference = header->seconds();
        EXPECT_NEAR(header->seconds(), *reference, *reference * 0.02);
    }
}

TEST_F(EspeakVoiceTest, RateAndVolumeChangeTheSound)
{
    const QString text = QStringLiteral("Selamat pagi, apa kabar?");
    const double normal = exportText(text, 22)->seconds();
    m_voice.SetRate(10);
    const double fast = exportText(text, 22)->seconds();
    EXPECT_LT(fast, normal * 0.6);

    // The rate goes back to 0 so that only the volume differs, and a volume of 0 must write
    // all-zero samples.
    m_voice.SetRate(0);
    m_voice.SetVolume(0);
    const auto silent = exportText(text, 22);
    ASSERT_TRUE(silent.has_value());
    EXPECT_EQ(silent->samples.count('\0'), silent->samples.size());
}

TEST_F(EspeakVoiceTest, AFailedExportKeepsTheOldFileAndTheVoiceGoesBackToItsOutput)
{
    const QString file = m_dir.filePath(QStringLiteral("Output1.WAV"));
    {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("previous export");
    }
    // The stream is set but was never opened: the speak request fails and nothing is written.
    auto stream = std::make_shared<WaveFileStream>();
    // Opening into a directory that does not exist must fail, reported as a value.
    EXPECT_TRUE(stream->Open(m_dir.filePath(QStringLiteral("missing/Output1.WAV"))).has_value());
    ASSERT_FALSE(m_voice.SetAudioOutputStream(stream));
    EXPECT_FALSE(m_voice.Speak(QStringLiteral("hello"), SVSFlagsAsync).ok());
    // After the failed request, detaching must leave no stream on the voice, and the earlier file
    // keeps its content.
    EXPECT_FALSE(m_voice.SetAudioOutput(std::nullopt));
    EXPECT_EQ(m_voice.AudioOutputStream(), nullptr);
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "previous export");
}
