// Synthesis to a wave file through SpeechVoice, next to the espeak-ng program writing the same text with
// the same voice: the same engine, so the program's time is the limit to measure against.
// Peak memory is reported per run; it should not grow with the text's length (streaming).
#include "platform/speech/SpeechVoice.h"
#include "platform/speech/WaveFileStream.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

using namespace qel::speech;

namespace {

// Number of words after which makeText ends a sentence with a period.
constexpr int WordsPerSentence = 12;

// Builds `words` words of English from the vocabulary below, one space between words and a period
// after every twelfth word, so the same length always gives the same text.
QString makeText(int words)
{
    static const char *const Vocabulary[] = {
        "the",
        "reader",
        "speaks",
        "every",
        "word",
        "of",
        "this",
        "long",
        "text",
        "while",
        "a",
        "student",
        "listens",
        "carefully",
        "and",
        "writes",
        "down",
        "new",
        "meanings",
        "from",
        "dictionary",
        "today",
    };
    QString text;
    for (int i = 0; i < words; ++i) {
        // The index mixes i*7 with i/5 so the words do not repeat in a short cycle: i=0 gives
        // "the", i=1 gives "long", i=5 gives (35+1)%22=14, "and".
        text += QLatin1String(Vocabulary[(i * 7 + i / 5) % std::size(Vocabulary)]);
        // With i=11, (i+1)%12 is 0, so the twelfth word is followed by ". ".
        text += (i + 1) % WordsPerSentence == 0 ? QStringLiteral(". ") : QStringLiteral(" ");
    }
    return text;
}

double peakMiB(int who)
{
    rusage usage {};
    getrusage(who, &usage);
    // ru_maxrss is the highest resident size reached so far, not the size at the moment of the
    // call.
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

void SpeechVoiceExport(benchmark::State &state)
{
    const QString text = makeText(int(state.range(0)));
    QTemporaryDir dir;
    SpeechVoice voice;
    if (!voice.isAvailable()) {
        state.SkipWithError("espeak-ng is not available");
        return;
    }
    qint64 bytes = 0;
    // Each iteration opens a fresh stream on the same file and attaches it before Speak, then
    // waits for the speech before reading the byte count.
    for (auto _ : state) {
        auto stream = std::make_shared<WaveFileStream>();
        if (stream->Open(dir.filePath(QStringLiteral("Output1.WAV"))) || voice.SetAudioOutputStream(stream)) {
            state.SkipWithError("cannot open the wave file");
            return;
        }
        if (!voice.Speak(text, SVSFlagsAsync | SVSFPurgeBeforeSpeak | SVSFIsNotXML).ok()) {
            state.SkipWithError("speak failed");
            return;
        }
        voice.WaitUntilDone(-1);
        // Only the last iteration's size is kept and reported.
        bytes = stream->bytesWritten();
        (void)voice.SetAudioOutput(std::nullopt);
        (void)stream->Close();
    }
    state.counters["audio_MiB"] = double(bytes) / (1024.0 * 1024.0);
    state.counters["peak_rss_MiB"] = peakMiB(RUSAGE_SELF);
}

// Writes the text to a file once, then runs the program on it in every iteration, writing its own
// wave file in the same folder.
void EspeakProgramExport(benchmark::State &state)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("espeak-ng"));
    if (program.isEmpty()) {
        state.SkipWithError("the espeak-ng program is not installed");
        return;
    }
    QTemporaryDir dir;
    const QString textFile = dir.filePath(QStringLiteral("text.txt"));
    {
        QFile file(textFile);
        file.open(QIODevice::WriteOnly);
        file.write(makeText(int(state.range(0))).toUtf8());
    }
    const QStringList arguments = {QStringLiteral("-v"), QStringLiteral("gmw/en-US"), QStringLiteral("-w"),
        dir.filePath(QStringLiteral("cli.wav")), QStringLiteral("-f"), textFile};
    for (auto _ : state) {
        QProcess process;
        process.start(program, arguments);
        // A wait of -1 has no time limit; a nonzero exit code ends the benchmark as failed.
        if (!process.waitForFinished(-1) || process.exitCode() != 0) {
            state.SkipWithError("espeak-ng failed");
            return;
        }
    }
    // For children, the peak is that of the largest child that has finished and been waited for.
    state.counters["peak_rss_MiB"] = peakMiB(RUSAGE_CHILDREN);
}

} // namespace

// Each case runs for 1,000 and 10,000 words, with two iterations, timed in milliseconds.
BENCHMARK(SpeechVoiceExport)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(EspeakProgramExport)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(2);
