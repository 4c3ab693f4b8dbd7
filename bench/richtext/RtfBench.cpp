// RTF load and save of generated 1 MB and 10 MB documents; time should grow linearly with size.
#include "platform/richtext/RtfFormatMap.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"

#include <QApplication>
#include <QTextCursor>
#include <QTextDocument>

#include <benchmark/benchmark.h>

namespace {

// A document of mixed paragraphs and formats whose RTF is about the given size.
QString generatedRtf(qsizetype bytes)
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    qel::RtfCharState plain;
    qel::RtfCharState bold;
    bold.bold = true;
    bold.font = QStringLiteral("Arial");
    const QString words = QStringLiteral("The quick brown fox jumps over the lazy dog \u00E9t\u00E9 \u20AC ");
    QString rtf;
    for (int i = 0;; ++i) {
        cursor.insertText(words.repeated(8), qel::charFormatOf(plain));
        cursor.insertText(QStringLiteral("bold words"), qel::charFormatOf(bold));
        cursor.insertBlock();
        if (i % 500 == 499) {
            rtf = qel::RtfWriter::write(doc);
            if (rtf.size() >= bytes)
                return rtf;
        }
    }
}

const QString &document(qsizetype megabytes)
{
    static QHash<qsizetype, QString> cache;
    if (!cache.contains(megabytes))
        cache.insert(megabytes, generatedRtf(megabytes * 1024 * 1024));
    return cache[megabytes];
}

void BM_RtfLoad(benchmark::State &state)
{
    const QString &rtf = document(state.range(0));
    for (auto _ : state) {
        QTextDocument doc;
        qel::RtfReader::read(rtf, doc);
        benchmark::DoNotOptimize(doc.characterCount());
    }
    state.SetBytesProcessed(state.iterations() * rtf.size());
}

void BM_RtfSave(benchmark::State &state)
{
    QTextDocument doc;
    qel::RtfReader::read(document(state.range(0)), doc);
    for (auto _ : state) {
        const QString out = qel::RtfWriter::write(doc);
        benchmark::DoNotOptimize(out.size());
    }
}

} // namespace

BENCHMARK(BM_RtfLoad)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RtfSave)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
