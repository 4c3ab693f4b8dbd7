/*
 * Checks PocketSphinxRecognizer against wave files of phrases spoken by espeak-ng through the
 * speech fixture. Each test starts a file with startFile and lets it decode, either by waiting for
 * endStream in the event loop or by calling runToEnd. It records the recognition and endStream
 * signals with their byte positions. The shared fixture writes three phrases, each with a second
 * of silence around it, to a temporary folder, and skips the test when the speech model or
 * espeak-ng is missing. Positions are byte offsets into the data, two per 16-bit sample.
 */
#include "platform/speech/recognition/PocketSphinxRecognizer.h"

#include "tests/platform/speech/recognition/SpeechFixture.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

using qel::speech::PocketSphinxRecognizer;
namespace fixture = qel::speech::testing;

namespace {

// One recognition signal: the byte position the recognizer reported and the recognized text.
struct Heard
{
    qint64 position = 0;
    QString text;
};

// What a recognizer gave for one file, run to its end.
struct Transcript
{
    // Every recognition in the order emitted; ends holds each endStream position, and a completed
    // run is expected to leave exactly one.
    std::vector<Heard> phrases;
    std::vector<qint64> ends;
};

// Runs a fresh recognizer with dictation on over the whole file and collects what it emits. The
// connections use the recognizer as their context, so they go away with it when the function
// returns. A failed start is a non-fatal expectation, so the helper still returns whatever was
// collected.
Transcript transcribe(const QString &path)
{
    PocketSphinxRecognizer recognizer;
    // With dictation inactive no recognitions come, as the second test shows, so the helper turns
    // it on before starting.
    recognizer.setDictationActive(true);
    Transcript transcript;
    QObject::connect(&recognizer, &PocketSphinxRecognizer::recognition, &recognizer,
                     [&](qint64 position, const QString &text) { transcript.phrases.push_back({position, text}); });
    QObject::connect(&recognizer, &PocketSphinxRecognizer::endStream, &recognizer,
                     [&](qint64 position) { transcript.ends.push_back(position); });
    QString error;
    EXPECT_TRUE(recognizer.startFile(path, &error)) << error.toStdString();
    recognizer.runToEnd();
    return transcript;
}

class RecognizerTest : public ::testing::Test
{
protected:
    // Skips first when the recognizer reports itself unavailable, giving its reason, then when
    // espeak-ng produces no sound. GTEST_SKIP in SetUp keeps the test body from running.
    void SetUp() override
    {
        PocketSphinxRecognizer probe;
        QString why;
        if (!probe.isAvailable(&why))
            GTEST_SKIP() << why.toStdString();
        // three short phrases: the decoder's time goes with the length of the speech
        m_sound = fixture::speakPhrases(
            {QStringLiteral("open the window"), QStringLiteral("close the door"), QStringLiteral("how are you")}, 1000);
        if (!m_sound)
            GTEST_SKIP() << "espeak-ng is not available";
        m_path = m_folder.filePath(QStringLiteral("three phrases.wav"));
        // Each 16-bit sample is two bytes; e.g. 3 seconds at 22050 Hz is 66150 samples and 132300
        // bytes.
        m_bytes = qint64(m_sound->samples.size()) * 2;
        // The byte rate the recognizer must report for this mono 16-bit file is twice the sample
        // rate.
        m_byteRate = m_sound->sampleRate * 2;
        // An ASSERT in SetUp ends the test here if the file cannot be written.
        ASSERT_TRUE(fixture::writeFile(m_path, fixture::pcmWave(*m_sound)));
    }

    // Temporary folder that holds every file a test writes; it is removed with the fixture.
    QTemporaryDir m_folder;
    std::optional<fixture::Sound> m_sound;
    QString m_path;
    qint64 m_bytes = 0;
    qint64 m_byteRate = 0;
};

} // namespace

// Drives the recognizer through the event loop instead of runToEnd: ended.wait spins it for up to
// two minutes until endStream arrives. Events are stored as 'r' or 'e' with their positions, so
// order and rising positions can be checked together.
TEST_F(RecognizerTest, GivesOneRecognitionPerPhraseWithIncreasingPositionsThenEndsTheStream)
{
    PocketSphinxRecognizer recognizer;
    recognizer.setDictationActive(true);
    std::vector<std::pair<char, qint64>> events;
    QObject::connect(&recognizer, &PocketSphinxRecognizer::recognition, &recognizer,
                     [&](qint64 position, const QString &text) {
                         EXPECT_FALSE(text.isEmpty());
                         events.emplace_back('r', position);
                     });
    QObject::connect(&recognizer, &PocketSphinxRecognizer::endStream, &recognizer,
                     [&](qint64 position) { events.emplace_back('e', position); });
    QSignalSpy ended(&recognizer, &PocketSphinxRecognizer::endStream);
    QString error;
    ASSERT_TRUE(recognizer.startFile(m_path, &error)) << error.toStdString();
    EXPECT_EQ(recognizer.byteRate(), m_byteRate);
    // nothing arrives from inside the call that started the stream
    EXPECT_TRUE(events.empty());
    ASSERT_TRUE(ended.wait(120000));

    ASSERT_GE(events.size(), 3u);
    EXPECT_LE(events.size(), 5u); // two to four phrases, then the end
    EXPECT_EQ(events.back().first, 'e');
    // The end is reported at the full data size in bytes.
    EXPECT_EQ(events.back().second, m_bytes);
    qint64 previous = 0;
    // Every event before the last must be a recognition whose position is strictly greater than
    // the one before it and no greater than the data size.
    for (size_t i = 0; i + 1 < events.size(); ++i) {
        EXPECT_EQ(events[i].first, 'r');
        EXPECT_GT(events[i].second, previous);
        EXPECT_LE(events[i].second, m_bytes);
        previous = events[i].second;
    }
    // Once endStream has come, the recognizer is no longer running.
    EXPECT_FALSE(recognizer.isRunning());
}

// One recognizer and one pair of spies serve both parts, so the counts carry over from the first
// part to the second.
TEST_F(RecognizerTest, EmitsNothingAfterStopOrWhileDictationIsInactive)
{
    PocketSphinxRecognizer recognizer;
    QSignalSpy recognitions(&recognizer, &PocketSphinxRecognizer::recognition);
    QSignalSpy ended(&recognizer, &PocketSphinxRecognizer::endStream);
    QString error;

    // inactive dictation: the stream runs to its end without recognitions (one phrase and the silence after it show
    // it, and take a third of the decoding)
    fixture::Sound first = *m_sound;
    // Cutting at the start of the second phrase keeps the leading silence, the first phrase and
    // the silence after it.
    first.samples.resize(m_sound->phrases.at(1).begin);
    first.phrases.resize(1);
    const QString firstPath = m_folder.filePath(QStringLiteral("first phrase.wav"));
    ASSERT_TRUE(fixture::writeFile(firstPath, fixture::pcmWave(first)));
    ASSERT_TRUE(recognizer.startFile(firstPath, &error));
    recognizer.runToEnd();
    EXPECT_EQ(recognitions.count(), 0);
    EXPECT_EQ(ended.count(), 1);

    // a stop from inside the first recognition ends everything
    recognizer.setDictationActive(true);
    // The slot takes no arguments and calls stop while the recognizer is still emitting the first
    // recognition of the new stream.
    QObject::connect(&recognizer, &PocketSphinxRecognizer::recognition, &recognizer, [&] { recognizer.stop(); });
    ASSERT_TRUE(recognizer.startFile(m_path, &error));
    recognizer.runToEnd();
    // Exactly one recognition, and ended is still at one from the first part, so no endStream
    // follows a stop.
    EXPECT_EQ(recognitions.count(), 1);
    EXPECT_EQ(ended.count(), 1);
    EXPECT_FALSE(recognizer.isRunning());
}

// Points the model directory variable at an empty folder so no model is found. The inner block and
// qunsetenv restore the default before the second half, which checks a missing audio file against
// the real model and skips without one.
TEST(PocketSphinxRecognizer, ReportsAMissingModelOrFileWithoutStarting)
{
    QTemporaryDir folder;
    {
        qputenv(PocketSphinxRecognizer::ModelDirVariable, folder.path().toUtf8());
        PocketSphinxRecognizer recognizer;
        QString why;
        EXPECT_FALSE(recognizer.isAvailable(&why));
        EXPECT_TRUE(why.contains(QStringLiteral("not installed")));
        QString error;
        // This file does not exist either; only a false result and some error text are required.
        EXPECT_FALSE(recognizer.startFile(folder.filePath(QStringLiteral("any.wav")), &error));
        EXPECT_FALSE(error.isEmpty());
        qunsetenv(PocketSphinxRecognizer::ModelDirVariable);
    }
    PocketSphinxRecognizer recognizer;
    if (!recognizer.isAvailable())
        GTEST_SKIP() << "no speech model";
    QString error;
    EXPECT_FALSE(recognizer.startFile(folder.filePath(QStringLiteral("missing.wav")), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(recognizer.isRunning());
}

TEST_F(RecognizerTest, EndsEachPhraseOnABlockBoundaryInTheSilenceAfterIt)
{
    // the detector is asked after every block of BlockSamples at the model's rate, so a phrase can only end
    // where a block ends, whatever the file's own rate; two phrases show it, one ended by the silence before the next
    fixture::Sound two = *m_sound;
    // Keeps the first two phrases and the silence after the second, up to where the third would
    // begin.
    two.samples.resize(m_sound->phrases.at(2).begin);
    two.phrases.resize(2);
    // 22050 Hz forces the recognizer to resample to the model rate; ModelRate leaves the file's
    // samples as they are.
    constexpr int Rates[] = {22050, PocketSphinxRecognizer::ModelRate};
    for (const int rate : Rates) {
        SCOPED_TRACE(rate);
        // The fixture's sound is used as it is when it already has this rate; otherwise it is
        // resampled, with its phrase spans scaled.
        const fixture::Sound sound = rate == two.sampleRate ? two : fixture::resampled(two, rate);
        const QString path = m_folder.filePath(QStringLiteral("at %1 Hz.wav").arg(rate));
        ASSERT_TRUE(fixture::writeFile(path, fixture::pcmWave(sound)));

        const Transcript transcript = transcribe(path);
        ASSERT_EQ(transcript.phrases.size(), sound.phrases.size());
        for (size_t i = 0; i < transcript.phrases.size(); ++i) {
            SCOPED_TRACE(i);
            // Byte position to sample frame: two bytes per mono 16-bit sample.
            const qint64 frame = transcript.phrases[i].position / 2;
            const qint64 nextSpeech
                = i + 1 < sound.phrases.size() ? qint64(sound.phrases[i + 1].begin) : qint64(sound.samples.size());
            // The phrase must be reported after its speech ends and no later than the next phrase
            // begins, or than the end of the file for the last phrase.
            EXPECT_GT(frame, qint64(sound.phrases[i].end));
            EXPECT_LE(frame, nextSpeech);
            // Converts the frame to the model rate, rounds to the nearest whole number of blocks,
            // and maps back; equality holds only on a block boundary. E.g. if the model rate were
            // 16000 with blocks of 512, a frame of 14112 at 22050 Hz is 10240 model samples or 20
            // blocks, and 20·512·22050/16000 gives 14112 back.
            const qint64 blocks = std::llround(double(frame) * PocketSphinxRecognizer::ModelRate / rate
                                               / PocketSphinxRecognizer::BlockSamples);
            EXPECT_EQ(frame, blocks * PocketSphinxRecognizer::BlockSamples * rate / PocketSphinxRecognizer::ModelRate);
        }
        // Exactly one endStream, at the full data size.
        EXPECT_EQ(transcript.ends, std::vector<qint64> {qint64(sound.samples.size()) * 2});
    }
}

// Resampled to the model rate, then cut off in the middle of the last phrase so that speech is
// still going when the data ends; that phrase must then be reported at the end position itself.
TEST_F(RecognizerTest, GivesAPhraseStillSpokenWhenTheFileEndsAtTheEnd)
{
    fixture::Sound sound = fixture::resampled(*m_sound, PocketSphinxRecognizer::ModelRate);
    const fixture::Span last = sound.phrases.back();
    // Midpoint of the last span; e.g. a span [80000, 96000) cuts the file at 88000 samples.
    sound.samples.resize((last.begin + last.end) / 2);
    const QString path = m_folder.filePath(QStringLiteral("cut in the last phrase.wav"));
    ASSERT_TRUE(fixture::writeFile(path, fixture::pcmWave(sound)));

    const Transcript transcript = transcribe(path);
    const qint64 bytes = qint64(sound.samples.size()) * 2;
    ASSERT_EQ(transcript.phrases.size(), sound.phrases.size());
    EXPECT_EQ(transcript.phrases.back().position, bytes);
    EXPECT_FALSE(transcript.phrases.back().text.isEmpty());
    EXPECT_EQ(transcript.ends, std::vector<qint64> {bytes});
}

// Silence alone, whatever its length, must give no recognition and exactly one endStream at its
// byte length.
TEST(PocketSphinxRecognizer, GivesNoPhraseForSilenceOnlyTheEnd)
{
    if (!PocketSphinxRecognizer().isAvailable())
        GTEST_SKIP() << "no speech model";
    // under one block, a block and a bit, and three seconds
    const size_t lengths[] = {1000, PocketSphinxRecognizer::BlockSamples + 1, 3 * PocketSphinxRecognizer::ModelRate};
    QTemporaryDir folder;
    for (const size_t length : lengths) {
        SCOPED_TRACE(length);
        // The same path is overwritten for each length.
        const QString path = folder.filePath(QStringLiteral("silence.wav"));
        // A silent Sound needs no phrase spans; pcmWave uses only the samples and the rate.
        fixture::Sound silence;
        silence.sampleRate = PocketSphinxRecognizer::ModelRate;
        silence.samples.assign(length, 0);
        ASSERT_TRUE(fixture::writeFile(path, fixture::pcmWave(silence)));

        const Transcript transcript = transcribe(path);
        EXPECT_TRUE(transcript.phrases.empty());
        EXPECT_EQ(transcript.ends, std::vector<qint64> {qint64(length) * 2});
    }
}
