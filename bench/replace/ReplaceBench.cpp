// Replace All and Count Occurrences over generated 1 MB and 10 MB documents in the rich text box, measured beside a
// plain QString::replace over the same text.
// Targets: time grows linearly with size (10x the size costs at most 12x the time); Replace All on 10 MB within
// 10x of QString::replace on the same text.
#include "penwhistle/core/DocumentHelpers.h"
#include "platform/richtext/RichTextBox.h"

#include <QAbstractTextDocumentLayout>
#include <QHash>
#include <QTextDocument>
#include <benchmark/benchmark.h>
#include <random>

namespace {

// About one word in twenty is the common one; the rest come from a small vocabulary, some of them accented.
const QString Common = QStringLiteral("cat");
const QString Replacement = QStringLiteral("tiger");
constexpr int CommonEvery = 20;
constexpr int WordsPerParagraph = 90;

const QString &generatedText(int megabytes)
{
    static QHash<int, QString> made;
    if (made.contains(megabytes))
        return made[megabytes];
    static const char *const vocabulary[] = {"the", "quick", "brown", "fox", "jumps", "over", "lazy", "dog",
        "concatenate", "caf\xC3\xA9", "na\xC3\xAFve", "r\xC3\xA9sum\xC3\xA9", "word", "processor", "document",
        "paragraph", "Scatter", "catalogue", "and", "of", "a", "to", "in", "with"};
    std::minstd_rand random(20240305);
    std::uniform_int_distribution<int> pick(0, int(std::size(vocabulary)) - 1);
    std::uniform_int_distribution<int> common(0, CommonEvery - 1);
    const qsizetype target = qsizetype(megabytes) * 1024 * 1024;
    QString text;
    text.reserve(target + 1024);
    for (int word = 0; text.size() < target; ++word) {
        text += common(random) == 0 ? Common : QString::fromUtf8(vocabulary[pick(random)]);
        text += (word + 1) % WordsPerParagraph == 0 ? u'\n' : u' ';
    }
    made.insert(megabytes, text);
    return made[megabytes];
}

void layOut(qel::RichTextBox &box)
{
    benchmark::DoNotOptimize(box.document()->documentLayout()->documentSize());
}

// Replace All: every match of the common word replaced in the document, as one edit, and the text laid out again.
void BM_ReplaceAll(benchmark::State &state)
{
    const QString &text = generatedText(int(state.range(0)));
    qel::RichTextBox box;
    box.resize(800, 600);
    int replaced = 0;
    for (auto _ : state) {
        state.PauseTiming();
        box.SetText(text);
        layOut(box);
        state.ResumeTiming();
        replaced = box.replaceMatches(Common, Replacement, 0, -1, qel::FindFlag::Down).count;
        layOut(box);
    }
    state.counters["replaced"] = replaced;
    state.SetBytesProcessed(state.iterations() * text.size() * qsizetype(sizeof(QChar)));
}

// What the Replace All command adds before it: the undo copy of the whole document as rich text.
void BM_ReplaceAllWithUndoCopy(benchmark::State &state)
{
    const QString &text = generatedText(int(state.range(0)));
    qel::RichTextBox box;
    box.resize(800, 600);
    for (auto _ : state) {
        state.PauseTiming();
        box.SetText(text);
        layOut(box);
        state.ResumeTiming();
        box.SetTag(box.TextRTF());
        benchmark::DoNotOptimize(box.replaceMatches(Common, Replacement, 0, -1, qel::FindFlag::Down).count);
        layOut(box);
    }
    state.SetBytesProcessed(state.iterations() * text.size() * qsizetype(sizeof(QChar)));
}

// The same replacement done on the plain text alone.
void BM_QStringReplace(benchmark::State &state)
{
    const QString &text = generatedText(int(state.range(0)));
    for (auto _ : state) {
        QString copy = text;
        copy.detach();
        copy.replace(Common, Replacement, Qt::CaseInsensitive);
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(state.iterations() * text.size() * qsizetype(sizeof(QChar)));
}

// Count Occurrences over the whole document.
void BM_CountOccurrences(benchmark::State &state)
{
    const QString &text = generatedText(int(state.range(0)));
    qel::RichTextBox box;
    box.resize(800, 600);
    box.SetText(text);
    benchmark::DoNotOptimize(box.Text()); // the text as the box keeps it between edits
    int count = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(count = penwhistle::CountMatches(box, Common));
    state.counters["found"] = count;
    state.SetBytesProcessed(state.iterations() * text.size() * qsizetype(sizeof(QChar)));
}

} // namespace

BENCHMARK(BM_ReplaceAll)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReplaceAllWithUndoCopy)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_QStringReplace)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CountOccurrences)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);
