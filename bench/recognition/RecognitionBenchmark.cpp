// Transcribes the same 60-second, 16 kHz wave file with the command-line decoder (`pocketsphinx_continuous
// -infile`, the same model and default settings) and with PocketSphinxRecognizer, prints both transcripts and
// then the word edits between them (per 100 words of the decoder's transcript) and the ratios of the median times.
#include "platform/speech/recognition/PocketSphinxRecognizer.h"
#include "tests/platform/speech/recognition/SpeechFixture.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <sys/resource.h>
#include <vector>

namespace {

using qel::speech::PocketSphinxRecognizer;
namespace fixture = qel::speech::testing;

constexpr int FixtureSeconds = 60;

// The fixture file, made once: phrases spoken by espeak-ng, separated by silence, resampled to 16 kHz.
const QString &fixturePath()
{
    static QTemporaryDir folder;
    static const QString path = [] {
        const QStringList phrases = {
            QStringLiteral("the quick brown fox jumps over the lazy dog"),
            QStringLiteral("please open the window and close the door"),
            QStringLiteral("hello world how are you today"),
            QStringLiteral("my house is at the end of the long road"),
            QStringLiteral("we will meet again in the morning"),
        };
        QStringList script;
        while (script.size() < 20)
            script += phrases;
        auto sound = fixture::speakPhrases(script, 800);
        if (!sound)
            return QString();
        auto at16k = fixture::resampled(*sound, PocketSphinxRecognizer::ModelRate);
        at16k.samples.resize(size_t(FixtureSeconds) * PocketSphinxRecognizer::ModelRate, 0);
        const QString file = folder.filePath(QStringLiteral("sixty-seconds.wav"));
        return fixture::writeFile(file, fixture::pcmWave(at16k)) ? file : QString();
    }();
    return path;
}

QStringList transcribeWithRecognizer()
{
    PocketSphinxRecognizer recognizer;
    recognizer.setDictationActive(true);
    QStringList words;
    QObject::connect(&recognizer, &PocketSphinxRecognizer::recognition, &recognizer,
                     [&](qint64, const QString &text) { words += text.split(u' ', Qt::SkipEmptyParts); });
    QString error;
    if (!recognizer.startFile(fixturePath(), &error))
        return {};
    recognizer.runToEnd();
    return words;
}

QStringList transcribeWithCommandLine(const QString &program)
{
    const QString model = PocketSphinxRecognizer::modelDir();
    QProcess process;
    process.start(program, {QStringLiteral("-infile"), fixturePath(), QStringLiteral("-hmm"), model + "/en-us/en-us",
                            QStringLiteral("-lm"), model + "/en-us/en-us.lm.bin", QStringLiteral("-dict"),
                            model + "/en-us/cmudict-en-us.dict", QStringLiteral("-logfn"), QStringLiteral("/dev/null")});
    process.waitForFinished(-1);
    return QString::fromUtf8(process.readAllStandardOutput()).split(QRegularExpression(QStringLiteral("\\s+")),
                                                                    Qt::SkipEmptyParts);
}

// The words a transcriber gave, and the wall and processor seconds of each of its runs.
struct Runs
{
    QStringList words;
    std::vector<double> wall;
    std::vector<double> cpu;
};

double cpuSeconds(int who)
{
    rusage usage {};
    getrusage(who, &usage);
    const auto seconds = [](const timeval &t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Runs `transcribe` once and adds its words and times to `runs`; `who` says whose processor time counts
// (this process, or the child processes it waited for).
template <typename Transcribe> double runOnce(Runs &runs, int who, Transcribe transcribe)
{
    const double cpuBefore = cpuSeconds(who);
    const auto start = std::chrono::steady_clock::now();
    runs.words = transcribe();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    runs.wall.push_back(wall);
    runs.cpu.push_back(cpuSeconds(who) - cpuBefore);
    return wall;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

// Words inserted, deleted or substituted to turn `from` into `to`.
int wordEdits(const QStringList &from, const QStringList &to)
{
    std::vector<int> previous(size_t(to.size()) + 1);
    std::iota(previous.begin(), previous.end(), 0);
    std::vector<int> current(previous.size());
    for (qsizetype i = 0; i < from.size(); ++i) {
        current[0] = int(i) + 1;
        for (qsizetype j = 0; j < to.size(); ++j) {
            const int substitute = previous[size_t(j)] + (from[i] == to[j] ? 0 : 1);
            current[size_t(j) + 1] = std::min({substitute, previous[size_t(j) + 1] + 1, current[size_t(j)] + 1});
        }
        std::swap(previous, current);
    }
    return previous.back();
}

double editsPer100Words(int edits, const QStringList &reference)
{
    return 100.0 * edits / double(std::max<qsizetype>(1, reference.size()));
}

// Both transcribers on the same file, one after the other in each iteration and in turns first, so that a
// busy machine weighs on both alike. The time reported is the recognizer's; the counters set it against the
// decoder's (medians) and count the word edits from the decoder's transcript to the recognizer's.
void BM_RecognizerBesideDecoder(benchmark::State &state)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("pocketsphinx_continuous"));
    if (fixturePath().isEmpty() || program.isEmpty() || !PocketSphinxRecognizer().isAvailable()) {
        state.SkipWithError("espeak-ng, pocketsphinx_continuous or the speech model is missing");
        return;
    }
    Runs decoder;
    Runs recognizer;
    const auto runDecoder
        = [&] { runOnce(decoder, RUSAGE_CHILDREN, [&] { return transcribeWithCommandLine(program); }); };
    bool decoderFirst = true;
    for (auto _ : state) {
        if (decoderFirst)
            runDecoder();
        state.SetIterationTime(runOnce(recognizer, RUSAGE_SELF, transcribeWithRecognizer));
        if (!decoderFirst)
            runDecoder();
        decoderFirst = !decoderFirst;
    }

    const int edits = wordEdits(decoder.words, recognizer.words);
    const double wallRatio = median(recognizer.wall) / median(decoder.wall);
    const double cpuRatio = median(recognizer.cpu) / median(decoder.cpu);
    state.counters["words"] = double(recognizer.words.size());
    state.counters["decoder_words"] = double(decoder.words.size());
    state.counters["word_edits"] = edits;
    state.counters["edits_per_100_words"] = editsPer100Words(edits, decoder.words);
    state.counters["time_ratio"] = wallRatio;
    state.counters["cpu_ratio"] = cpuRatio;

    std::printf("pocketsphinx_continuous: %s\n", qPrintable(decoder.words.join(u' ')));
    std::printf("SpeechRecognizer: %s\n", qPrintable(recognizer.words.join(u' ')));
    std::printf("words: pocketsphinx_continuous %lld, SpeechRecognizer %lld\n", qlonglong(decoder.words.size()),
        qlonglong(recognizer.words.size()));
    std::printf("word edits: %d, %.1f per 100 words of the decoder's transcript (target <= 3)\n", edits,
        editsPer100Words(edits, decoder.words));
    std::printf(
        "median wall time: pocketsphinx_continuous %.3f s, SpeechRecognizer %.3f s, ratio %.2f (target <= 1.2)\n",
        median(decoder.wall), median(recognizer.wall), wallRatio);
    std::printf("median processor time: pocketsphinx_continuous %.3f s, SpeechRecognizer %.3f s, ratio %.2f\n",
        median(decoder.cpu), median(recognizer.cpu), cpuRatio);
}
BENCHMARK(BM_RecognizerBesideDecoder)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(6);

} // namespace
