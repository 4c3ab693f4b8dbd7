/*
 * Drives SpeechVoice against a fake engine and a fake audio device, and checks the events it
 * raises, what it sends to the engine and the bytes it writes or plays. The fixture records each
 * signal of the voice as a text line of the form "Name stream position ...", so cases compare
 * lists of lines. Output goes either to a WaveFileStream through exportText, or to the fake
 * device, which plays only as far as a case advances it. Events tied to the device follow the
 * bytes played. Events are delivered through the event loop, so cases wait with QTest::qWaitFor
 * before reading them.
 */
#include "platform/speech/SpeechVoice.h"

#include "platform/speech/FakeAudioBackend.h"
#include "platform/speech/FakeSpeechEngine.h"
#include "platform/speech/WaveFileStream.h"
#include "tests/platform/speech/EventRecorder.h"
#include "tests/platform/speech/WaveHeader.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace qel;
using namespace qel::speech;

namespace {

// Covers every event kind in the default interests except phoneme and viseme, keeping those out of
// the recorded lines.
constexpr int32_t NoPhonemes = SVEDefaultInterests & ~(SVEPhoneme | SVEViseme);
// This is the byte length of one word of fake audio at 2 bytes per sample.
constexpr int WordBytes = FakeSpeechEngine::DefaultSamplesPerWord * 2; // at the default 22 kHz 16-bit mono

} // namespace

class SpeechVoiceTest : public ::testing::Test
{
protected:
    // m_voice is built from m_engine and m_audio, and m_events from *m_voice. This works only
    // because members are initialised in declaration order and those come earlier.
    SpeechVoiceTest()
        : m_voice(std::make_unique<SpeechVoice>(m_engine, m_audio))
        , m_events(*m_voice)
    {
    }

    FakeAudioDevice &device() { return m_audio->device(); }

    // Speaks into a wave file and waits for the stream's end to arrive.
    QString exportText(const QString &text, int32_t flags, int32_t type = SpeechAudioFormatType::Default)
    {
        // A fresh numbered name per call keeps the files of a multi-export case apart.
        const QString file = m_dir.filePath(QStringLiteral("export%1.wav").arg(++m_exports));
        auto stream = std::make_shared<WaveFileStream>();
        // The format type is set before Open because an open stream refuses format changes.
        EXPECT_FALSE(stream->setFormatType(type));
        EXPECT_FALSE(stream->Open(file));
        EXPECT_FALSE(m_voice->SetAudioOutputStream(stream));
        // Counting End lines before speaking lets the final wait spot this stream's End, even when
        // earlier exports already recorded one.
        const int ends = m_events.count(QStringLiteral("End"));
        const auto number = m_voice->Speak(text, flags);
        EXPECT_TRUE(number.ok());
        EXPECT_TRUE(m_voice->WaitUntilDone(-1));
        // Clearing the output drops the stream from the voice before Close finishes the file.
        EXPECT_FALSE(m_voice->SetAudioOutput(std::nullopt));
        EXPECT_FALSE(stream->Close());
        // WaitUntilDone returning does not deliver events. End arrives only once the event loop
        // runs, which qWaitFor does.
        EXPECT_TRUE(QTest::qWaitFor([&] { return m_events.count(QStringLiteral("End")) > ends; }));
        return file;
    }

    // Lets the fake device play everything until the voice is idle.
    bool playToEnd()
    {
        return QTest::qWaitFor([&] {
            // Each poll lets the device play up to 1 MiB, then checks that the voice has stopped
            // and has nothing left to wait for.
            device().advance(1 << 20);
            return !m_voice->status().running && m_voice->WaitUntilDone(0);
        });
    }

    std::shared_ptr<FakeSpeechEngine> m_engine = std::make_shared<FakeSpeechEngine>();
    std::shared_ptr<FakeAudioBackend> m_audio = std::make_shared<FakeAudioBackend>();
    std::unique_ptr<SpeechVoice> m_voice;
    EventRecorder m_events;
    QTemporaryDir m_dir;
    int m_exports = 0;
};

TEST_F(SpeechVoiceTest, OneStreamRaisesItsEventsInOrderWithBytePositions)
{
    m_voice->SetEventInterests(NoPhonemes);
    exportText(QStringLiteral("Saya makan. Nasi"), SVSFlagsAsync);
    // Sentence and Word lines give the UTF-16 text offset and length after the byte position.
    // "Saya makan. " is 12 characters, so the second sentence starts at 12, and "makan." sits at 5
    // with length 6. Each word is one word of audio, so the k-th word starts at k × WordBytes.
    const QStringList expected = {
        QStringLiteral("Start 1 0"),
        QStringLiteral("VoiceChange 1 0 Fake English"),
        QStringLiteral("Sentence 1 0 0 12"), // runs to the next sentence's start
        QStringLiteral("Word 1 0 0 4"),
        QStringLiteral("Word 1 %1 5 6").arg(WordBytes),
        QStringLiteral("Sentence 1 %1 12 4").arg(2 * WordBytes), // the last one runs to the end of the text
        QStringLiteral("Word 1 %1 12 4").arg(2 * WordBytes),
        QStringLiteral("End 1 %1").arg(3 * WordBytes),
    };
    EXPECT_EQ(m_events.lines, expected);
}

TEST_F(SpeechVoiceTest, PositionsAreBytesOfTheChosenFormat)
{
    m_voice->SetEventInterests(NoPhonemes);
    // Type 4 is 8 kHz 8-bit mono, so 0.1 s is 800 bytes. Type 39 plays as 48000 Hz 16-bit stereo,
    // so 4800 four-byte frames make 19200. For type 9 a tenth of a second is not a whole number of
    // frames and comes out as 2204.
    const std::pair<int32_t, int> cases[]
        = {{4, 800}, {39, 19200}, {9, 2204}}; // bytes per word: 0.1 s of audio, whole frames
    for (const auto &[type, bytesPerWord] : cases) {
        SCOPED_TRACE(type);
        m_events.lines.clear();
        const QString file = exportText(QStringLiteral("one two"), SVSFlagsAsync, type);
        // The second Word line's byte position equals the length of the first word in this format.
        EXPECT_EQ(m_events.only({QStringLiteral("Word")}).value(1).section(' ', 2, 2).toInt(), bytesPerWord);
        const auto header = WaveHeader::read(file);
        ASSERT_TRUE(header.has_value());
        // End carries the stream number from the first line and the final byte count, which must
        // equal the data size in the wave header.
        EXPECT_EQ(m_events.lines.last(),
            QStringLiteral("End %1 %2").arg(m_events.lines.first().section(' ', 1, 1)).arg(header->dataSize));
        // The file holds two words of audio, with 40 frames of slack either way for rounding in
        // the conversion.
        EXPECT_NEAR(double(header->dataSize), 2.0 * bytesPerWord, header->blockAlign * 40.0);
    }
}

TEST_F(SpeechVoiceTest, PhonemesAndVisemesCarryDurationAndTheirSuccessor)
{
    // The filter below drops End. The second phoneme, at engine sample 1102, lands at byte 2204 in
    // the default 16-bit mono output.
    m_voice->SetEventInterests(SVEPhoneme | SVEViseme | SVEEndInputStream);
    exportText(QStringLiteral("ab"), SVSFlagsAsync);
    // "a" at sample 0 and "b" at sample 1102 of the word's 2205.
    const QStringList expected = {
        QStringLiteral("Phoneme 1 0 49 17 0 11"),
        QStringLiteral("Viseme 1 0 49 21 0 1"),
        QStringLiteral("Phoneme 1 2204 50 0 0 17"),
        QStringLiteral("Viseme 1 2204 50 0 0 21"),
    };
    EXPECT_EQ(m_events.only({QStringLiteral("Phoneme"), QStringLiteral("Viseme")}), expected);
}

TEST_F(SpeechVoiceTest, BookmarksGiveTheirNameAndLeadingNumber)
{
    m_voice->SetEventInterests(SVEBookmark | SVEWordBoundary | SVEEndInputStream);
    // Text offsets count the markup: the first tag is 19 characters plus a space, so "hi" is at
    // 20, and "yo" is at 39 after the second 16-character tag. The "x" bookmark takes the position
    // of the word after it, and a name without leading digits gives the number 0.
    exportText(QStringLiteral(R"(<mark name="12ab"/> hi <mark name="x"/>yo)"), SVSFlagsAsync | SVSFIsXML);
    const QStringList expected = {
        QStringLiteral("Bookmark 1 0 12ab 12"),
        QStringLiteral("Word 1 0 20 2"),
        QStringLiteral("Bookmark 1 %1 x 0").arg(WordBytes),
        QStringLiteral("Word 1 %1 39 2").arg(WordBytes),
    };
    EXPECT_EQ(m_events.only({QStringLiteral("Bookmark"), QStringLiteral("Word")}), expected);
}

TEST_F(SpeechVoiceTest, BookmarkTagsBecomeMarksWithoutMovingPositions)
{
    m_voice->SetEventInterests(SVEBookmark | SVEWordBoundary | SVEEndInputStream);
    const QString text = QStringLiteral(R"(<bookmark mark="7"/> hi)");
    exportText(text, SVSFlagsAsync | SVSFIsXML);
    // The request holds the text as sent to the engine. The bookmark tag is rewritten to a mark
    // tag of the same length, so reported offsets still point into the caller's text, with "hi" at
    // 21.
    const QString sent = m_engine->requests().last().text;
    EXPECT_EQ(sent.size(), text.size());
    EXPECT_TRUE(sent.startsWith(QStringLiteral(R"(<mark name="7")")));
    const QStringList expected = {QStringLiteral("Bookmark 1 0 7 7"), QStringLiteral("Word 1 0 21 2")};
    EXPECT_EQ(m_events.only({QStringLiteral("Bookmark"), QStringLiteral("Word")}), expected);

    exportText(text, SVSFlagsAsync | SVSFIsNotXML); // plain text is sent as it is
    EXPECT_EQ(m_engine->requests().last().text, text);
}

TEST_F(SpeechVoiceTest, EventsNeverArriveInsideSpeakOrWaitUntilDone)
{
    const QString file = m_dir.filePath(QStringLiteral("sync.wav"));
    auto stream = std::make_shared<WaveFileStream>();
    ASSERT_FALSE(stream->Open(file));
    ASSERT_FALSE(m_voice->SetAudioOutputStream(stream));
    // Without FlagsAsync, Speak returns when the stream is done.
    const auto number = m_voice->Speak(QStringLiteral("one two three"), SVSFPurgeBeforeSpeak);
    ASSERT_TRUE(number.ok());
    // Stream numbers start at 1 in a new voice.
    EXPECT_EQ(*number, 1);
    EXPECT_FALSE(m_voice->status().running);
    // All three words are written to the stream before Speak returns.
    EXPECT_EQ(stream->bytesWritten(), 3 * WordBytes);
    EXPECT_TRUE(m_voice->WaitUntilDone(-1));
    // No event has been delivered yet, even though speaking is done; they arrive once qWaitFor
    // runs the event loop.
    EXPECT_TRUE(m_events.lines.isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_events.count(QStringLiteral("End")) == 1; }));
    EXPECT_EQ(m_events.count(QStringLiteral("Word")), 3);
}

TEST_F(SpeechVoiceTest, DeviceEventsFollowTheBytesPlayed)
{
    m_voice->SetEventInterests(NoPhonemes);
    ASSERT_TRUE(m_voice->Speak(QStringLiteral("one two three"), SVSFlagsAsync).ok());
    // The voice fills the fake device up to its buffer size, which then waits to be played.
    ASSERT_TRUE(QTest::qWaitFor([&] { return device().buffered() == FakeAudioBackend::DefaultBufferSize; }));
    // The first word sits at byte 0, so its event comes before the device has played anything.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_events.count(QStringLiteral("Word")) == 1; }));

    // Playing a full buffer lets the voice refill it. The next advance brings the played total to
    // one byte short of the second word.
    device().advance(FakeAudioBackend::DefaultBufferSize);
    ASSERT_TRUE(QTest::qWaitFor([&] { return device().buffered() == FakeAudioBackend::DefaultBufferSize; }));
    device().advance(WordBytes - 1 - FakeAudioBackend::DefaultBufferSize);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_voice->status().streamPosition == WordBytes - 1; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(m_events.count(QStringLiteral("Word")), 1); // the second word is not heard yet

    // This byte reaches WordBytes, where "two" begins at text offset 4 with length 3.
    device().advance(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_events.count(QStringLiteral("Word")) == 2; }));
    EXPECT_EQ(m_events.only({QStringLiteral("Word")}).last(), QStringLiteral("Word 1 %1 4 3").arg(WordBytes));
    EXPECT_EQ(m_events.count(QStringLiteral("End")), 0);

    ASSERT_TRUE(playToEnd());
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_events.count(QStringLiteral("End")) == 1; }));
    EXPECT_EQ(m_events.lines.last(), QStringLiteral("End 1 %1").arg(3 * WordBytes));
    // Every byte was played, and the device is closed once the voice is idle.
    EXPECT_EQ(device().written().size(), 3 * WordBytes);
    EXPECT_FALSE(device().isOpen());
}

TEST_F(SpeechVoiceTest, PausingStopsTheDeviceAndItsEvents)
{
    m_voice->SetEventInterests(SVEWordBoundary | SVEEndInputStream);
    ASSERT_TRUE(m_voice->Speak(QStringLiteral("one two three"), SVSFlagsAsync).ok());
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_events.count(QStringLiteral("Word")) == 1; }));
    m_voice->Pause();
    m_voice->Pause(); // twice is the same as once
    ASSERT_TRUE(QTest::qWaitFor([&] { return device().isSuspended(); }));
    // A suspended device plays nothing, so even a large advance moves no bytes and raises no word.
    device().advance(1 << 20);
    QCoreApplication::processEvents();
    EXPECT_EQ(device().played(), 0);
    EXPECT_EQ(m_events.count(QStringLiteral("Word")), 1);

    // Resuming lets the device play again, and the remaining two words and End follow.
    m_voice->Resume();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !device().isSuspended(); }));
    ASSERT_TRUE(playToEnd());
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_events.count(QStringLiteral("End")) == 1; }));
    EXPECT_EQ(m_events.count(QStringLiteral("Word")), 3);
}

TEST_F(SpeechVoiceTest, APurgedStreamEndsBeforeTheNextStartsAndQueuedOnesVanish)
{
    m_voice->SetEventInterests(SVEStartInputStream | SVEEndInputStream | SVEWordBoundary);
    ASSERT_EQ(*m_voice->Speak(QStringLiteral("one two three four"), SVSFlagsAsync), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_events.count(QStringLiteral("Word")) == 1; }));
    // The purge drops this queued stream 2, yet it keeps its number, so the new stream is 3.
    ASSERT_EQ(*m_voice->Speak(QStringLiteral("queued"), SVSFlagsAsync), 2);
    ASSERT_EQ(*m_voice->Speak(QStringLiteral("new"), SVSFlagsAsync | SVSFPurgeBeforeSpeak), 3);
    ASSERT_TRUE(playToEnd());
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_events.count(QStringLiteral("End")) == 2; }));
    // The purged stream ends where its sound stopped, before the new stream starts.
    ASSERT_EQ(m_events.lines.size(), 6);
    EXPECT_TRUE(m_events.lines[2].startsWith(QStringLiteral("End 1 ")));
    // Stream 1 ends at the bytes played when it was cut off, which cannot exceed the one device
    // buffer handed over.
    EXPECT_LE(m_events.lines[2].section(' ', 2, 2).toInt(), FakeAudioBackend::DefaultBufferSize);
    // The exact byte count depends on timing, so it is removed before all six lines are compared.
    m_events.lines[2] = QStringLiteral("End 1");
    const QStringList expected = {
        QStringLiteral("Start 1 0"),
        QStringLiteral("Word 1 0 0 3"),
        QStringLiteral("End 1"),
        QStringLiteral("Start 3 0"),
        QStringLiteral("Word 3 0 0 3"),
        QStringLiteral("End 3 %1").arg(WordBytes),
    };
    EXPECT_EQ(m_events.lines, expected);
}

TEST_F(SpeechVoiceTest, StopIsANullTextWithPurge)
{
    ASSERT_TRUE(m_voice->Speak(QStringLiteral("one two three"), SVSFlagsAsync).ok());
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_events.count(QStringLiteral("Start")) == 1; }));
    // A null text with purge stops the current stream and returns 0 without using up a number, so
    // the next Speak still gets 2.
    const auto stopped = m_voice->Speak(QString(), SVSFPurgeBeforeSpeak);
    ASSERT_TRUE(stopped.ok());
    EXPECT_EQ(*stopped, 0);
    EXPECT_TRUE(m_voice->WaitUntilDone(-1));
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_events.count(QStringLiteral("End")) == 1; }));
    EXPECT_EQ(*m_voice->Speak(QStringLiteral("again"), SVSFlagsAsync), 2);
}

TEST_F(SpeechVoiceTest, VoiceChangeIsRaisedWhenTheVoiceDiffersFromTheLastStream)
{
    m_voice->SetEventInterests(SVEVoiceChange | SVEEndInputStream);
    exportText(QStringLiteral("one"), SVSFlagsAsync);
    exportText(QStringLiteral("two"), SVSFlagsAsync);
    // Index 1 of the fake's voice list is a different voice, so stream 3 raises VoiceChange.
    // Stream 2 matched stream 1 and raised none.
    ASSERT_FALSE(m_voice->SetVoice(m_voice->GetVoices().at(1)));
    exportText(QStringLiteral("three"), SVSFlagsAsync);
    const QStringList expected
        = {QStringLiteral("VoiceChange 1 0 Fake English"), QStringLiteral("VoiceChange 3 0 Fake Indonesian")};
    EXPECT_EQ(m_events.only({QStringLiteral("VoiceChange")}), expected);
    EXPECT_EQ(m_engine->requests().last().voiceId, QStringLiteral("fake/id"));
    // An unknown token is refused with an error and leaves the chosen voice as it was.
    EXPECT_TRUE(m_voice->SetVoice({QStringLiteral("nope"), QStringLiteral("Nope")}).has_value());
    EXPECT_EQ(m_voice->Voice().id, QStringLiteral("fake/id"));
}

TEST_F(SpeechVoiceTest, FlagsRateAndPunctuationReachTheEngine)
{
    struct Case
    {
        const char *text;
        int32_t flags;
        int rate;
        bool markup;
        bool punctuation;
        int wpm;
    };
    // Rate 0 gives 175 words per minute. Rate 10 triples it to 525, and -10 divides it by three,
    // 175 / 3 = 58.3, kept as 58. Without either XML flag, the text counts as markup when it
    // starts with "<" after spaces.
    const Case cases[] = {
        {"<speak>hi</speak>", SVSFlagsAsync | SVSFIsXML, 0, true, false, 175},
        {"<speak>hi</speak>", SVSFlagsAsync | SVSFIsNotXML, 0, false, false, 175},
        {"  <speak>hi</speak>", SVSFlagsAsync, 0, true, false, 175}, // neither flag: markup when it starts with "<"
        {"a < b & c", SVSFlagsAsync, 10, false, false, 525},
        {"a, b.", SVSFlagsAsync | SVSFNLPSpeakPunc | SVSFPersistXML, -10, false, true, 58},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        m_voice->SetRate(c.rate);
        exportText(QString::fromUtf8(c.text), c.flags);
        const SynthRequest request = m_engine->requests().last();
        // The text reaches the engine unchanged whatever the flags.
        EXPECT_EQ(request.text, QString::fromUtf8(c.text));
        EXPECT_EQ(request.markup, c.markup);
        EXPECT_EQ(request.speakPunctuation, c.punctuation);
        EXPECT_EQ(request.wordsPerMinute, c.wpm);
    }
    // The rate set in the last case stays in effect after the loop.
    EXPECT_EQ(m_voice->Rate(), -10);
}

TEST_F(SpeechVoiceTest, VolumeScalesTheSamplesWritten)
{
    const std::pair<int, int> cases[]
        = {{100, FakeSpeechEngine::SampleValue}, {50, FakeSpeechEngine::SampleValue / 2}, {0, 0}};
    for (const auto &[volume, value] : cases) {
        SCOPED_TRACE(volume);
        m_voice->SetVolume(volume);
        const auto header = WaveHeader::read(exportText(QStringLiteral("word"), SVSFlagsAsync));
        ASSERT_TRUE(header.has_value());
        // The data size stays one word whatever the volume.
        ASSERT_EQ(header->dataSize, uint32_t(WordBytes));
        const int16_t first = int16_t(uint8_t(header->samples[0]) | uint8_t(header->samples[1]) << 8);
        EXPECT_EQ(first, value);
    }
    // Volumes above 100 are clamped to 100.
    m_voice->SetVolume(250);
    EXPECT_EQ(m_voice->Volume(), 100);
}

TEST_F(SpeechVoiceTest, IsFilenameSpeaksTheContentsOfRegularFilesOnly)
{
    const QString utf16 = m_dir.filePath(QStringLiteral("utf16.txt"));
    {
        QFile file(utf16);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A UTF-16 little-endian byte order mark precedes the text, which the voice must decode
        // before sending it.
        file.write(QByteArray("\xFF\xFE", 2));
        const QString text = QStringLiteral("kopi susu");
        file.write(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    }
    exportText(utf16, SVSFlagsAsync | SVSFIsFilename);
    EXPECT_EQ(m_engine->requests().last().text, QStringLiteral("kopi susu"));

    const QString fifo = m_dir.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const QString large = m_dir.filePath(QStringLiteral("large.txt"));
    {
        QFile file(large);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(SpeechVoice::MaxTextFileSize + 1));
    }
    // A pipe, a folder and a file one byte over MaxTextFileSize are all refused as access errors.
    // Only an absent path gives FileNotFound.
    const std::pair<QString, long> failures[] = {
        {fifo, ErrorNumber::PathFileAccess},
        {m_dir.path(), ErrorNumber::PathFileAccess},
        {large, ErrorNumber::PathFileAccess},
        {m_dir.filePath(QStringLiteral("missing.txt")), ErrorNumber::FileNotFound},
    };
    for (const auto &[path, number] : failures) {
        SCOPED_TRACE(path.toStdString());
        const auto result = m_voice->Speak(path, SVSFlagsAsync | SVSFIsFilename);
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error().number, number);
    }
}

TEST_F(SpeechVoiceTest, FormatsAreCheckedAgainstTheDevice)
{
    // Marks 8000 Hz as unsupported by the fake device, so any format at that rate is refused.
    m_audio->setUnsupportedFormats({8000});
    // 22 is the default format type.
    EXPECT_EQ(m_voice->AudioOutputFormat(), 22);
    // Type 40 is refused without consulting the device.
    EXPECT_TRUE(m_voice->SetAudioOutputFormat(40).has_value());
    const auto refused = m_voice->SetAudioOutputFormat(4);
    ASSERT_TRUE(refused.has_value());
    // The refusal names the format, and the current format stays 22.
    EXPECT_TRUE(refused->description.contains(QStringLiteral("SAFT8kHz8BitMono")));
    EXPECT_EQ(m_voice->AudioOutputFormat(), 22);
    ASSERT_FALSE(m_voice->SetAudioOutputFormat(39));
    EXPECT_EQ(m_voice->AudioOutputFormat(), 39);

    ASSERT_TRUE(m_voice->Speak(QStringLiteral("hi"), SVSFlagsAsync).ok());
    ASSERT_TRUE(playToEnd());
    // Type 39 opens the device at 48000 Hz 16-bit stereo.
    EXPECT_EQ(device().lastFormat(), (AudioFormat {48000, 16, 2}));
}

TEST_F(SpeechVoiceTest, OutputsAreChosenFromTheDeviceList)
{
    const auto outputs = m_voice->GetAudioOutputs();
    // The fake backend offers one output by default.
    ASSERT_EQ(outputs.size(), 1);
    EXPECT_EQ(outputs.first().description, QStringLiteral("Fake Speakers"));
    EXPECT_FALSE(m_voice->SetAudioOutput(outputs.first()));
    EXPECT_EQ(m_voice->AudioOutput(), outputs.first());
    // A token that is not in the device list is refused.
    EXPECT_TRUE(m_voice->SetAudioOutput(AudioOutputToken {"gone", QStringLiteral("Gone"), {}}).has_value());

    auto stream = std::make_shared<WaveFileStream>();
    ASSERT_FALSE(m_voice->SetAudioOutputStream(stream));
    const auto closed = m_voice->Speak(QStringLiteral("hi"), SVSFlagsAsync);
    ASSERT_FALSE(closed.ok()); // a stream that is not open
    // Clearing the output removes both the stream and the device token.
    EXPECT_FALSE(m_voice->SetAudioOutput(std::nullopt));
    EXPECT_EQ(m_voice->AudioOutputStream(), nullptr);
    EXPECT_FALSE(m_voice->AudioOutput().has_value());
}

TEST(SpeechVoiceWithoutDevice, ListsNoOutputAndCannotSpeakAloudButExports)
{
    auto engine = std::make_shared<FakeSpeechEngine>();
    // An empty device list gives a backend with no outputs.
    SpeechVoice voice(engine, std::make_shared<FakeAudioBackend>(QList<AudioOutputToken> {}));
    EXPECT_TRUE(voice.GetAudioOutputs().isEmpty());
    EXPECT_FALSE(voice.SetAudioOutputFormat(22)); // nothing to check it against
    const auto result = voice.Speak(QStringLiteral("hello"), SVSFlagsAsync);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().description, QStringLiteral("No audio output device is available"));

    QTemporaryDir dir;
    auto stream = std::make_shared<WaveFileStream>();
    ASSERT_FALSE(stream->Open(dir.filePath(QStringLiteral("a.wav"))));
    ASSERT_FALSE(voice.SetAudioOutputStream(stream));
    // A wave stream needs no device, so exporting still works and writes one word.
    ASSERT_TRUE(voice.Speak(QStringLiteral("hello"), SVSFlagsAsync).ok());
    EXPECT_TRUE(voice.WaitUntilDone(-1));
    ASSERT_FALSE(stream->Close());
    EXPECT_EQ(WaveHeader::read(dir.filePath(QStringLiteral("a.wav")))->dataSize, uint32_t(WordBytes));
}

TEST(SpeechVoiceWithoutEngine, EveryCallIsSafeAndSpeakingFails)
{
    // Built with false, the fake engine leaves the voice unavailable.
    SpeechVoice voice(std::make_shared<FakeSpeechEngine>(false), std::make_shared<FakeAudioBackend>());
    EXPECT_FALSE(voice.isAvailable());
    EXPECT_TRUE(voice.GetVoices().isEmpty());
    EXPECT_TRUE(voice.Voice().id.isEmpty());
    // Setters, pause, resume and waiting return without error while no engine exists, and
    // WaitUntilDone reports done.
    voice.SetRate(3);
    voice.SetVolume(40);
    voice.Pause();
    voice.Resume();
    EXPECT_TRUE(voice.WaitUntilDone(-1));
    // Both a text and a null stop request fail with the same message.
    for (const QString &text : {QStringLiteral("hello"), QString()}) {
        const auto result = voice.Speak(text, SVSFlagsAsync | SVSFPurgeBeforeSpeak);
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error().description, QStringLiteral("No speech engine is available"));
    }
}

TEST(SpeechVoiceLifetime, DestroyingAVoiceThatIsSpeakingReturns)
{
    auto audio = std::make_shared<FakeAudioBackend>();
    auto voice = std::make_unique<SpeechVoice>(std::make_shared<FakeSpeechEngine>(), audio);
    QSignalSpy ends(voice.get(), &AbstractSpeechVoice::EndStream);
    ASSERT_TRUE(voice->Speak(QStringLiteral("a long text that is never heard"), SVSFlagsAsync).ok());
    // The device has started buffering, so the voice is mid-stream when it is destroyed.
    // Destruction must return and leave the device closed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return audio->device().buffered() > 0; }));
    voice.reset();
    EXPECT_FALSE(audio->device().isOpen());
}
