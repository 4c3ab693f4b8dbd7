// The quotes browser over a generated quote file of 100,000 records by 20,000 authors: the author list that the
// window builds when it loads, and the whole window from construction to its first paint.
// Target: the author list grows linearly with the number of records; the window opens well under a second.
#include "translator/learning/frmQuotes.h"
#include "translator/learning/txtDataB.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int AuthorsPerFiveRecords = 1;

// A quote file of the given number of records in the folder, made once per size; every author has five quotes,
// spread over the file.
QString generatedFile(const QTemporaryDir &folder, int records)
{
    static QHash<int, QString> made;
    if (made.contains(records))
        return made.value(records);
    const int authors = records / 5 * AuthorsPerFiveRecords;
    QByteArray text;
    for (int i = 0; i < records; ++i)
        text += "Author " + QByteArray::number(i % authors) + "<blockquote>The quote number " + QByteArray::number(i)
            + ", with a <b>little</b> markup and some words to read.<##QUOTE##>\r\n";
    const QString path = folder.filePath(QStringLiteral("quotes-%1.dat").arg(records));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return QString();
    made.insert(records, path);
    return path;
}

QTemporaryDir &folder()
{
    static QTemporaryDir shared;
    return shared;
}

void BM_QuoteAuthors(benchmark::State &state)
{
    const QString path = generatedFile(folder(), int(state.range(0)));
    if (path.isEmpty()) {
        state.SkipWithError("could not write the quote file");
        return;
    }
    translator::txtDataB reader(path);
    for (auto _ : state)
        benchmark::DoNotOptimize(reader.LoadQuoteAuthors());
    state.SetComplexityN(state.range(0));
}

void BM_QuotesWindowOpens(benchmark::State &state)
{
    const QString path = generatedFile(folder(), int(state.range(0)));
    if (path.isEmpty()) {
        state.SkipWithError("could not write the quote file");
        return;
    }
    for (auto _ : state) {
        translator::frmQuotes window(nullptr, path);
        window.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.Combo1->count());
    }
}

} // namespace

BENCHMARK(BM_QuoteAuthors)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_QuotesWindowOpens)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
