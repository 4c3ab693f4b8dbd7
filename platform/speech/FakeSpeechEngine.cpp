/*
 * Implements a deterministic speech engine for tests that records each request and turns it into
 * events and samples word by word. synthesize holds the mutex only to record the request and read
 * the samples per word, so tests can read requests() while synthesis runs. With markup, the marks
 * are first overwritten with blanks. Then, for each word, it sends the pending bookmarks, a
 * Sentence event where one starts, a Word event and the Phoneme events, followed by that word's
 * samples.
 */
#include "platform/speech/FakeSpeechEngine.h"

#include <QRegularExpression>
#include <vector>

namespace qel::speech {

FakeSpeechEngine::FakeSpeechEngine(bool available)
    : m_available(available)
    , m_voices({{QStringLiteral("fake/en"), QStringLiteral("Fake English")},
          {QStringLiteral("fake/id"), QStringLiteral("Fake Indonesian")}})
{
}

void FakeSpeechEngine::setVoices(const QList<VoiceToken> &voices)
{
    std::lock_guard lock(m_mutex);
    m_voices = voices;
}

void FakeSpeechEngine::setSamplesPerWord(int samples)
{
    std::lock_guard lock(m_mutex);
    m_samplesPerWord = samples;
}

bool FakeSpeechEngine::available() const
{
    return m_available;
}

QList<VoiceToken> FakeSpeechEngine::voices() const
{
    std::lock_guard lock(m_mutex);
    // An unavailable engine lists no voices, whatever setVoices stored.
    return m_available ? m_voices : QList<VoiceToken> {};
}

int FakeSpeechEngine::sampleRate() const
{
    return SampleRate;
}

QList<SynthRequest> FakeSpeechEngine::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

Status FakeSpeechEngine::synthesize(const SynthRequest &request, SynthSink &sink)
{
    int samplesPerWord;
    {
        std::lock_guard lock(m_mutex);
        m_requests.append(request);
        samplesPerWord = m_samplesPerWord;
    }
    // One block of constant samples is reused for every word.
    const std::vector<int16_t> wordSamples(std::size_t(samplesPerWord), SampleValue);
    static const QRegularExpression mark(QStringLiteral(R"re(<mark name="([^"]*)"\s*/>)re"));
    static const QRegularExpression word(QStringLiteral(R"(\S+)"));

    QString text = request.text;
    std::vector<std::pair<qsizetype, QString>> marks;
    if (request.markup) {
        // Blank out the marks so that positions stay where they are in the text as given.
        for (auto it = mark.globalMatch(request.text); it.hasNext();) {
            const auto match = it.next();
            marks.emplace_back(match.capturedStart(), match.captured(1));
            text.replace(
                match.capturedStart(), match.capturedLength(), QString(match.capturedLength(), QLatin1Char(' ')));
        }
    }

    qint64 sample = 0;
    bool sentenceStart = true;
    std::size_t nextMark = 0;
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        // Marks before this word are sent at the current sample, which is the end of the previous
        // word.
        for (; nextMark < marks.size() && marks[nextMark].first < match.capturedStart(); ++nextMark)
            sink.event(
                {EngineEvent::Kind::Bookmark, sample, int32_t(marks[nextMark].first), 0, marks[nextMark].second});
        if (sentenceStart)
            sink.event({EngineEvent::Kind::Sentence, sample, int32_t(match.capturedStart()), 0, {}});
        sink.event(
            {EngineEvent::Kind::Word, sample, int32_t(match.capturedStart()), int32_t(match.capturedLength()), {}});
        const QString letters = match.captured();
        for (qsizetype i = 0; i < letters.size(); ++i) {
            // Phonemes are spread evenly over the word. For example, 2205 samples and "Hi." put
            // letters at 0, 735 and 1470 samples after the word's start.
            const qint64 at = sample + samplesPerWord * i / letters.size();
            sink.event({EngineEvent::Kind::Phoneme, at, 0, 0, letters.mid(i, 1).toLower()});
        }
        // A cancel or a refused block ends synthesis with success, and the remaining marks are not
        // sent.
        if (sink.cancelled() || !sink.samples(wordSamples.data(), samplesPerWord))
            return std::nullopt;
        sample += samplesPerWord;
        // Any word ending in ".", "!" or "?" starts a new sentence, including abbreviations such
        // as "Dr.".
        sentenceStart = letters.endsWith(QLatin1Char('.')) || letters.endsWith(QLatin1Char('!'))
            || letters.endsWith(QLatin1Char('?'));
    }
    // Marks after the last word are sent at the final sample count.
    for (; nextMark < marks.size(); ++nextMark)
        sink.event({EngineEvent::Kind::Bookmark, sample, int32_t(marks[nextMark].first), 0, marks[nextMark].second});
    return std::nullopt;
}

} // namespace qel::speech
