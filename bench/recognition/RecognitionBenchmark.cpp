// Transcribes the same 60-second, 16 kHz wave file with PocketSphinxRecognizer and with the command-line
// decoder (`pocketsphinx_continuous -infile`, the same model and default settings) and prints both transcripts.
#include "platform/speech/recognition/PocketSphinxRecognizer.h"
#include "tests/platform/speech/recognition/SpeechFixture.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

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

void BM_SpeechRecognizer(benchmark::State &state)
{
    if (fixturePath().isEmpty() || !PocketSphinxRecognizer().isAvailable()) {
        state.SkipWithError("espeak-ng or the speech model is missing");
        return;
    }
    QStringList words;
    for (auto _ : state)
        words = transcribeWithRecognizer();
    state.counters["words"] = words.size();
    std::printf("SpeechRecognizer: %s\n", qPrintable(words.join(u' ')));
}
BENCHMARK(BM_SpeechRecognizer)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PocketsphinxContinuous(benchmark::State &state)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("pocketsphinx_continuous"));
    if (fixturePath().isEmpty() || program.isEmpty()) {
        state.SkipWithError("pocketsphinx_continuous or espeak-ng is missing");
        return;
    }
    QStringList words;
    for (auto _ : state)
        words = transcribeWithCommandLine(program);
    state.counters["words"] = words.size();
    std::printf("pocketsphinx_continuous: %s\n", qPrintable(words.join(u' ')));
}
BENCHMARK(BM_PocketsphinxContinuous)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
