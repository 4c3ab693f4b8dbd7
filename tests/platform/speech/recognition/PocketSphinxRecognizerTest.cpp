#include "platform/speech/recognition/PocketSphinxRecognizer.h"

#include "tests/platform/speech/recognition/SpeechFixture.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using qel::speech::PocketSphinxRecognizer;
namespace fixture = qel::speech::testing;

namespace {

class RecognizerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PocketSphinxRecognizer probe;
        QString why;
        if (!probe.isAvailable(&why))
            GTEST_SKIP() << why.toStdString();
        const auto sound = fixture::speakPhrases(
            {QStringLiteral("the quick brown fox jumps over the lazy dog"),
             QStringLiteral("please open the window and close the door"),
             QStringLiteral("hello world how are you today")},
            1000);
        if (!sound)
            GTEST_SKIP() << "espeak-ng is not available";
        m_path = m_folder.filePath(QStringLiteral("three phrases.wav"));
        m_bytes = qint64(sound->samples.size()) * 2;
        m_byteRate = sound->sampleRate * 2;
        ASSERT_TRUE(fixture::writeFile(m_path, fixture::pcmWave(*sound)));
    }

    QTemporaryDir m_folder;
    QString m_path;
    qint64 m_bytes = 0;
    qint64 m_byteRate = 0;
};

} // namespace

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
    EXPECT_EQ(events.back().second, m_bytes);
    qint64 previous = 0;
    for (size_t i = 0; i + 1 < events.size(); ++i) {
        EXPECT_EQ(events[i].first, 'r');
        EXPECT_GT(events[i].second, previous);
        EXPECT_LE(events[i].second, m_bytes);
        previous = events[i].second;
    }
    EXPECT_FALSE(recognizer.isRunning());
}

TEST_F(RecognizerTest, EmitsNothingAfterStopOrWhileDictationIsInactive)
{
    PocketSphinxRecognizer recognizer;
    QSignalSpy recognitions(&recognizer, &PocketSphinxRecognizer::recognition);
    QSignalSpy ended(&recognizer, &PocketSphinxRecognizer::endStream);
    QString error;

    // inactive dictation: the stream runs to its end without recognitions
    ASSERT_TRUE(recognizer.startFile(m_path, &error));
    recognizer.runToEnd();
    EXPECT_EQ(recognitions.count(), 0);
    EXPECT_EQ(ended.count(), 1);

    // a stop from inside the first recognition ends everything
    recognizer.setDictationActive(true);
    QObject::connect(&recognizer, &PocketSphinxRecognizer::recognition, &recognizer, [&] { recognizer.stop(); });
    ASSERT_TRUE(recognizer.startFile(m_path, &error));
    recognizer.runToEnd();
    EXPECT_EQ(recognitions.count(), 1);
    EXPECT_EQ(ended.count(), 1);
    EXPECT_FALSE(recognizer.isRunning());
}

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
