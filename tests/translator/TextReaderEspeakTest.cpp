/*
 * Runs the text reader's wave export against the real espeak-ng engine with an audio backend that
 * has no output devices, so speech goes to files rather than sound. The fixture loads the main
 * window and puts a four-word sentence in the main box. It also records each non-empty selection
 * the box shows and counts each EndStream the voice raises. exportAs picks a format, clicks save,
 * waits for the next EndStream and then reads the written header. Tests compare headers across
 * formats and compare the word marks with the sentence.
 */
#include "controls/qelButton/qelButton.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/speech/EspeakEngine.h"
#include "platform/speech/FakeAudioBackend.h"
#include "platform/speech/SpeechVoice.h"
#include "tests/platform/speech/WaveHeader.h"
#include "tests/translator/TranslatorFixture.h"
#include "translator/reader/TextReader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QTextCursor>
#include <cmath>

namespace translator::test {
namespace {

using namespace qel::speech;

constexpr auto Sentence = "Saya makan nasi goreng";
constexpr int EventTimeoutMs = 10000;

// The text reader over the real speech engine, on a machine without sound devices.
class TextReaderEspeakTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The fixture's fake-voice pointer is cleared because the voice held in m_services is
        // replaced just below.
        m_voice = nullptr;
        m_services->voice = std::make_unique<SpeechVoice>(
            std::make_shared<EspeakEngine>(), std::make_shared<FakeAudioBackend>(QList<AudioOutputToken> {}));
        ASSERT_TRUE(m_services->voice->isAvailable()) << "espeak-ng is not installed";
        writeStandardDatabase(m_folder.path());
        // the program does not make its export folder: it ships beside the program
        QDir(m_folder.path()).mkpath(QStringLiteral("Output WAV"));
        ASSERT_EQ(loadWindow(), frmQuorvendal::LoadResult::Continue);
        control<qel::RichTextBox>("MainTxtBox")->SetText(QString::fromLatin1(Sentence));
        recordMarks();
    }

    void recordMarks()
    {
        auto *box = control<qel::RichTextBox>("MainTxtBox");
        // Each selection change with text selected is kept as a (start, length) pair, so the word
        // highlights and the final select-all can be compared in order.
        QObject::connect(box, &QTextEdit::selectionChanged, box, [this, box] {
            const QTextCursor cursor = box->textCursor();
            if (cursor.hasSelection())
                m_marks.emplace_back(cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart());
        });
        // The box is the context object, so this counter lambda is disconnected once the box is
        // destroyed.
        QObject::connect(m_services->voice.get(), &AbstractSpeechVoice::EndStream, box, [this] { ++m_ends; });
    }

    // Exports the box's text in the format at `index` of the format list and waits for the stream's events.
    std::optional<WaveHeader> exportAs(int index, const QString &name)
    {
        // Taking the count before the click lets the wait see only this export's end, not one left
        // from an earlier case.
        const int ends = m_ends;
        control<QComboBox>("FormatCB")->setCurrentIndex(index);
        control<QLineEdit>("txtMessageFileName")->setText(m_folder.filePath(QStringLiteral("Output WAV/") + name));
        emit control<qelButton>("cmdSaveWave")->Click();
        // Gives up after EventTimeoutMs, ten seconds, and returns no header.
        if (!QTest::qWaitFor([&] { return m_ends > ends; }, EventTimeoutMs))
            return std::nullopt;
        return WaveHeader::read(control<QLineEdit>("txtMessageFileName")->text());
    }

    std::vector<std::pair<int, int>> m_marks;
    int m_ends = 0;
};

TEST_F(TextReaderEspeakTest, ExportWritesTheChosenFormatsWithTheSameDuration)
{
    struct Case
    {
        int index;
        int rate;
        int bits;
        int channels;
    };
    // Each case is a format list index with the rate, bits and channels it must yield; index 35,
    // for example, gives 48000 Hz 16-bit stereo, so blockAlign is 2 * 16 / 8 = 4 and byteRate is
    // 48000 * 4 = 192000.
    const Case cases[] = {{0, 8000, 8, 1}, {9, 12000, 8, 2}, {18, 22050, 16, 1}, {35, 48000, 16, 2}};
    std::vector<double> durations;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        const auto header = exportAs(c.index, QStringLiteral("format%1.WAV").arg(c.index));
        ASSERT_TRUE(header);
        EXPECT_EQ(header->riff, QByteArray("RIFF"));
        EXPECT_EQ(header->wave, QByteArray("WAVE"));
        EXPECT_EQ(header->formatTag, 1);
        EXPECT_EQ(header->sampleRate, uint32_t(c.rate));
        EXPECT_EQ(header->bitsPerSample, c.bits);
        EXPECT_EQ(header->channels, c.channels);
        EXPECT_EQ(header->blockAlign, c.channels * c.bits / 8);
        EXPECT_EQ(header->byteRate, uint32_t(c.rate * c.channels * c.bits / 8));
        EXPECT_EQ(header->dataSize % header->blockAlign, 0u);
        // An odd-sized data chunk is followed by one pad byte, which counts in both the RIFF size
        // and the file size; 44 is the header length up to the audio data.
        const uint32_t pad = header->dataSize % 2;
        EXPECT_EQ(header->riffSize, 36 + header->dataSize + pad);
        EXPECT_EQ(header->fileSize, qint64(44 + header->dataSize + pad));
        EXPECT_GT(header->seconds(), 0.5);
        durations.push_back(header->seconds());
    }
    // The same sentence must last within 2% of the first format's duration whatever the rate, bits
    // or channels.
    for (const double seconds : durations)
        EXPECT_LT(std::abs(seconds - durations.front()) / durations.front(), 0.02) << seconds;
    // After the last export the voice holds no output stream.
    EXPECT_EQ(m_services->voice->AudioOutputStream(), nullptr);
}

TEST_F(TextReaderEspeakTest, SpokenWordsAreMarkedInTheBoxAndTheEndSelectsAll)
{
    control<QCheckBox>("chkShowEvents")->setChecked(true);
    const auto header = exportAs(18, QStringLiteral("Output1.WAV"));
    ASSERT_TRUE(header);
    ASSERT_GE(m_marks.size(), 5u);
    const std::vector<std::pair<int, int>> words(m_marks.begin(), m_marks.begin() + 4);
    // "Saya makan nasi goreng" gives words at 0, 5, 11 and 16 with lengths 4, 5, 4 and 6.
    EXPECT_EQ(words, (std::vector<std::pair<int, int>> {{0, 4}, {5, 5}, {11, 4}, {16, 6}}));
    // The last mark selects all 22 characters, as the end of the stream does.
    EXPECT_EQ(m_marks.back(), std::make_pair(0, 22));
    const QString log = control<TextReader>("TextReader")->log().text();
    EXPECT_TRUE(log.contains(QStringLiteral("  Event: Word, StreamNum=1, StreamPos=")));
    // The EndStream position equals the data chunk size, so stream positions here count bytes of
    // written audio.
    EXPECT_TRUE(log.contains(QStringLiteral("  Event: EndStream, StreamNum=1, StreamPos=%1").arg(header->dataSize)))
        << log.toStdString();
}

} // namespace
} // namespace translator::test
