// RTF load and save of generated 1 MB and 10 MB documents, loads and first layouts of documents with many distinct
// fonts, and the round trip of a file (loaded into a text box and saved again) from 0.5 to 33 MiB, for the
// generated document and for a long manual as a document converter writes it (many short paragraphs and runs,
// lists, links, small tables), beside the floor of Qt's document model: the same text and formats built into a
// bare document. BM_RtfParseManual is the parse alone of the 10 MiB manual, as an open reads the file.
// Targets: time grows linearly with size (10x the size costs at most 12x the time) and with the number of
// distinct fonts (4x the fonts cost at most 5x the time); the peak memory of a load or save stays within 10x the
// file size, that of a round trip within 6x at 33 MiB, within 8x for the manual at every size; the manual's round
// trip at 33 MiB takes at most 40x the time of 1 MiB. Each benchmark reports "peak_x_file": the growth of the
// process's peak resident memory during the timed work, divided by the file size. Where AbiWord is installed,
// the round trip also runs its converter on the same file: "abiword_x" is how many times longer it takes, its
// start-up (a conversion of an empty document) left out.
// A compact document of about 8 MB, short paragraphs of runs with a small one-row table to every 8, 16 or 32 of them,
// goes through a text box beside Qt's floor for the same document, each in a process of its own (bench_rtf_peak):
// "x_floor" is the round trip's peak over the floor's; target: within 1.25 with a table to every 32 paragraphs
// (some 2,600 tables). BM_CompactTableCost gives what one more such table costs the round trip and the floor.
#include "bench/richtext/QtFloor.h"
#include "bench/support/GeneratedRtf.h"
#include "bench/support/PeakMemory.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/richtext/RtfFileBytes.h"
#include "platform/richtext/RtfFormatMap.h"
#include "platform/richtext/RtfParser.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <benchmark/benchmark.h>

namespace {

constexpr int ParagraphsPerTable = 100;

void fillDocument(QTextDocument &doc, int paragraphs)
{
    QTextCursor cursor(&doc);
    qel::RtfCharState plain;
    qel::RtfCharState bold;
    bold.bold = true;
    bold.font = QStringLiteral("Arial");
    qel::RtfCharState coloured;
    coloured.color = qRgb(0x80, 0, 0);
    coloured.underline = qel::UnderlineKind::Double;
    const QString words = QStringLiteral("The quick brown fox jumps over the lazy dog \u00E9t\u00E9 \u20AC \u0416 ");
    for (int i = 0; i < paragraphs; ++i) {
        cursor.insertText(words.repeated(6), qel::charFormatOf(plain));
        cursor.insertText(QStringLiteral("bold words"), qel::charFormatOf(bold));
        cursor.insertText(QStringLiteral(" {braces} and \\ back"), qel::charFormatOf(coloured));
        cursor.insertBlock();
        if (i % ParagraphsPerTable == ParagraphsPerTable - 1) {
            QTextTable *table = cursor.insertTable(2, 3);
            for (int c = 0; c < 6; ++c)
                table->cellAt(c / 3, c % 3).firstCursorPosition().insertText(QStringLiteral("cell %1").arg(c));
            cursor.movePosition(QTextCursor::End);
        }
    }
}

// A document of mixed paragraphs, formats and small tables whose RTF is about the given size.
QString generatedRtf(qsizetype bytes)
{
    constexpr int Sample = 500;
    QTextDocument sample;
    fillDocument(sample, Sample);
    const qsizetype perParagraph = qel::RtfWriter::write(sample).size() / Sample;
    QTextDocument doc;
    fillDocument(doc, static_cast<int>(bytes / perParagraph) + 1);
    return qel::RtfWriter::write(doc);
}

const QString &document(qsizetype megabytes)
{
    static QHash<qsizetype, QString> cache;
    if (!cache.contains(megabytes))
        cache.insert(megabytes, generatedRtf(megabytes * 1024 * 1024));
    return cache[megabytes];
}

// Times the work and measures the growth of the peak resident memory it causes, against a file of that size.
template <typename Work> void timeWithPeak(benchmark::State &state, qint64 bytes, Work work)
{
    qint64 peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const qint64 before = qel::bench::resetPeak();
        state.ResumeTiming();
        work();
        state.PauseTiming();
        peak = std::max(peak, qel::bench::statusBytes("VmHWM:") - before);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["file_MB"] = bytes / 1048576.0;
    state.counters["peak_x_file"] = static_cast<double>(peak) / bytes;
}

void BM_RtfLoad(benchmark::State &state)
{
    const QString &rtf = document(state.range(0));
    timeWithPeak(state, rtf.size(), [&rtf] {
        QTextDocument doc;
        qel::RtfReader::read(rtf, doc);
        benchmark::DoNotOptimize(doc.characterCount());
    });
}

void BM_RtfSave(benchmark::State &state)
{
    const QString &rtf = document(state.range(0));
    QTextDocument doc;
    qel::RtfReader::read(rtf, doc);
    timeWithPeak(state, rtf.size(), [&doc] {
        const QString out = qel::RtfWriter::write(doc);
        benchmark::DoNotOptimize(out.size());
    });
}

// A document whose every word is in a font of its own.
QString manyFontsRtf(int fonts)
{
    QString table;
    QString body;
    for (int i = 0; i < fonts; ++i) {
        table += QStringLiteral("{\\f%1\\fswiss\\fcharset0 Font Number %1;}").arg(i);
        body += QStringLiteral("\\f%1 word%1 ").arg(i);
    }
    return QStringLiteral("{\\rtf1\\ansi{\\fonttbl%1}\\pard %2\\par}").arg(table, body);
}

void BM_RtfLoadDistinctFonts(benchmark::State &state)
{
    const QString rtf = manyFontsRtf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QTextDocument doc;
        qel::RtfReader::read(rtf, doc);
        benchmark::DoNotOptimize(doc.characterCount());
    }
    state.counters["fonts"] = static_cast<double>(state.range(0));
}

// The same documents read and laid out once to their end, as a text box shows them first: the layout asks Qt for a
// font engine for every family it is given.
void BM_RtfLayoutDistinctFonts(benchmark::State &state)
{
    const QString rtf = manyFontsRtf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QTextDocument doc;
        doc.setTextWidth(800);
        qel::RtfReader::read(rtf, doc);
        benchmark::DoNotOptimize(doc.documentLayout()->documentSize());
    }
    state.counters["fonts"] = static_cast<double>(state.range(0));
}

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// A generated file of about the given size, made once per size.
QString generatedFile(qsizetype kib)
{
    static QHash<qsizetype, QString> made;
    if (made.contains(kib))
        return made.value(kib);
    const QString path = folder().filePath(QStringLiteral("round-trip-%1k.rtf").arg(kib));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(generatedRtf(kib * 1024).toLatin1()) < 0)
        return QString();
    made.insert(kib, path);
    return path;
}

// AbiWord's converter run on a file: its wall time in milliseconds, or -1 where it is not installed or failed.
double abiwordMilliseconds(const QString &in)
{
    const QString abiword = QStandardPaths::findExecutable(QStringLiteral("abiword"));
    if (abiword.isEmpty())
        return -1;
    const QString out = folder().filePath(QStringLiteral("abiword-out.rtf"));
    QFile::remove(out);
    QElapsedTimer timer;
    timer.start();
    QProcess process;
    process.start(abiword, {QStringLiteral("--to=rtf"), QStringLiteral("-o"), out, in});
    if (!process.waitForFinished(600000) || process.exitCode() != 0 || !QFile::exists(out))
        return -1;
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// AbiWord's start-up: the conversion of an empty document.
double abiwordStartMilliseconds()
{
    static const double start = [] {
        const QString path = folder().filePath(QStringLiteral("empty.rtf"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write("{\\rtf1\\ansi \\par}") < 0)
            return -1.0;
        file.close();
        return abiwordMilliseconds(path);
    }();
    return start;
}

// A file loaded into a text box and saved again, as the word processor opens and saves it.
void roundTrip(benchmark::State &state, const QString &path)
{
    if (path.isEmpty()) {
        state.SkipWithError("could not write the generated document");
        return;
    }
    const QString saved = folder().filePath(QStringLiteral("round-trip-saved.rtf"));
    // what a process sets up once, on its first text box (fonts, styles), is not the first size's to pay for
    static const bool warm = [&saved] {
        qel::RichTextBox box;
        return !box.LoadFile(generatedFile(64)) && !box.SaveFile(saved);
    }();
    benchmark::DoNotOptimize(warm);
    const qint64 bytes = QFile(path).size();
    qint64 peak = 0;
    double ours = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const qint64 before = qel::bench::resetPeak();
        QElapsedTimer timer;
        timer.start();
        state.ResumeTiming();
        {
            qel::RichTextBox box;
            if (box.LoadFile(path) || box.SaveFile(saved)) {
                state.SkipWithError("the round trip failed");
                return;
            }
        }
        state.PauseTiming();
        ours += static_cast<double>(timer.nsecsElapsed()) / 1e6;
        peak = std::max(peak, qel::bench::statusBytes("VmHWM:") - before);
        state.ResumeTiming();
    }
    ours /= static_cast<double>(state.iterations());
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["file_MB"] = bytes / 1048576.0;
    state.counters["peak_x_file"] = static_cast<double>(peak) / bytes;
    const double abiword = abiwordMilliseconds(path);
    const double start = abiwordStartMilliseconds();
    if (abiword > 0 && start > 0) {
        state.counters["abiword_ms"] = abiword;
        state.counters["abiword_x"] = std::max(abiword - start, 0.0) / ours;
    }
}

void BM_RtfRoundTrip(benchmark::State &state)
{
    roundTrip(state, generatedFile(state.range(0)));
}

QString manualFile(qsizetype kib)
{
    return qel::bench::convertedManualRtfFile(folder(), QStringLiteral(QEL_SOURCE_DIR "/data"), kib);
}

// The same for a long manual as a document converter writes it.
void BM_RtfRoundTripManual(benchmark::State &state)
{
    roundTrip(state, manualFile(state.range(0)));
}

// Files of one shape repeated: a row of many cells past the column limit (shape 0, folded into its last column),
// and empty paragraphs (shape 1), loaded into a text box and saved again. Target: linear, "us_each" (the time an item
// costs) stays within 1.5x from the smallest count to the largest.
QString shapeFile(int shape, int count)
{
    const QString path = folder().filePath(QStringLiteral("shape-%1-%2.rtf").arg(shape).arg(count));
    if (QFile::exists(path))
        return path;
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\n";
    if (shape == 0) {
        rtf += "\\trowd";
        for (int i = 1; i <= 63; ++i)
            rtf += "\\cellx" + QByteArray::number(i * 150);
        rtf += '\n';
        for (int i = 0; i < count; ++i)
            rtf += "\\pard\\intbl c" + QByteArray::number(i) + "\\cell\n";
        rtf += "\\row\n";
    } else {
        for (int i = 0; i < count; ++i)
            rtf += "\\par\n";
    }
    rtf += '}';
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(rtf) != rtf.size())
        return QString();
    return path;
}

void BM_RtfRoundTripShape(benchmark::State &state)
{
    const QString path = shapeFile(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const QString saved = folder().filePath(QStringLiteral("shape-saved.rtf"));
    double ms = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        qel::RichTextBox box;
        if (path.isEmpty() || box.LoadFile(path) || box.SaveFile(saved)) {
            state.SkipWithError("the round trip failed");
            return;
        }
        ms += static_cast<double>(timer.nsecsElapsed()) / 1e6;
    }
    state.counters["us_each"]
        = ms * 1000 / static_cast<double>(state.iterations()) / static_cast<double>(state.range(1));
    state.counters["file_MB"] = QFile(path).size() / 1048576.0;
}

// The parse alone of the converted manual, as an open reads the file: its bytes taken in parts, the paragraphs and
// tables handed on in batches and dropped.
void BM_RtfParseManual(benchmark::State &state)
{
    const QString path = manualFile(state.range(0));
    for (auto _ : state) {
        auto file = std::make_unique<QFile>(path);
        if (!file->open(QIODevice::ReadOnly)) {
            state.SkipWithError("could not read the generated document");
            return;
        }
        const qel::RtfFileBytes bytes(std::move(file));
        qsizetype items = 0;
        qel::RtfParser parser(
            qel::RtfInput(bytes), [&items](const QList<qel::RtfItem> &read) { items += read.size(); },
            qel::RtfParser::FieldIds::Local);
        parser.parse();
        benchmark::DoNotOptimize(items);
    }
    const qint64 bytes = QFile(path).size();
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["file_MB"] = bytes / 1048576.0;
}

// The floor of Qt's document model on the converted manual: a bare document built from the parsed text and
// formats through a cursor, without undo; the parse is done before the timing.
void BM_QtDocumentFloor(benchmark::State &state)
{
    const QString path = manualFile(state.range(0));
    const QList<qel::RtfItem> items = qel::bench::parsedItems(path);
    timeWithPeak(state, QFile(path).size(), [&items] {
        QTextDocument doc;
        qel::bench::buildFloor(items, doc);
        benchmark::DoNotOptimize(doc.characterCount());
    });
}

QString compactFile(int paragraphs, int tables)
{
    return qel::bench::fileMadeOnce(folder(), QStringLiteral("compact-%1-%2.rtf").arg(paragraphs).arg(tables),
        [paragraphs, tables] { return qel::bench::compactTablesRtf(paragraphs, tables); });
}

// The compact document of about the given size in KiB, with one table to every so many paragraphs.
QString compactFileOfSize(qsizetype kib, int paragraphsPerTable)
{
    constexpr int Sample = 4000;
    const qint64 sampleBytes = qel::bench::compactTablesRtf(Sample, Sample / paragraphsPerTable).size();
    const int paragraphs = static_cast<int>(kib * 1024 * Sample / sampleBytes);
    return compactFile(paragraphs, paragraphs / paragraphsPerTable);
}

// One measurement in a process of its own (bench_rtf_peak): the peak's growth in bytes and the work's time.
struct Probe
{
    qint64 peak = -1;
    double milliseconds = 0;
};

Probe probe(const QString &mode, const QString &path)
{
    QProcess process;
    process.start(QStringLiteral(QEL_PEAK_PROBE), {mode, path});
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        return {};
    const QList<QByteArray> figures = process.readAllStandardOutput().trimmed().split(' ');
    if (figures.size() != 2)
        return {};
    return {figures[0].toLongLong(), figures[1].toDouble()};
}

// The round trip of a compact document through a text box beside Qt's floor for the same document (its parsed items
// built into a bare document), each measured in a process of its own: "x_floor" is the round trip's peak over the
// floor's. The second argument is the number of paragraphs to each table.
void BM_CompactRoundTrip(benchmark::State &state)
{
    const QString path = compactFileOfSize(state.range(0), static_cast<int>(state.range(1)));
    Probe model;
    for (auto _ : state) {
        model = probe(QStringLiteral("round-trip"), path);
        state.SetIterationTime(model.milliseconds / 1000);
    }
    const Probe floor = probe(QStringLiteral("floor"), path);
    if (model.peak < 0 || floor.peak <= 0) {
        state.SkipWithError("a measurement failed");
        return;
    }
    const qint64 bytes = QFile(path).size();
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["file_MB"] = bytes / 1048576.0;
    state.counters["peak_MB"] = model.peak / 1048576.0;
    state.counters["floor_MB"] = floor.peak / 1048576.0;
    state.counters["x_floor"] = static_cast<double>(model.peak) / floor.peak;
}

// What one more small table costs at the peak of a round trip and in Qt's floor: the same paragraphs with N and
// with 2N tables, N the argument, each measured in a process of its own.
void BM_CompactTableCost(benchmark::State &state)
{
    const int tables = static_cast<int>(state.range(0));
    const int paragraphs = 8 * tables;
    const QString fewer = compactFile(paragraphs, tables);
    const QString more = compactFile(paragraphs, 2 * tables);
    qint64 model = 0;
    qint64 floor = 0;
    for (auto _ : state) {
        const Probe probes[] = {probe(QStringLiteral("round-trip"), fewer), probe(QStringLiteral("round-trip"), more),
            probe(QStringLiteral("floor"), fewer), probe(QStringLiteral("floor"), more)};
        if (std::any_of(std::begin(probes), std::end(probes), [](const Probe &p) { return p.peak < 0; })) {
            state.SkipWithError("a measurement failed");
            return;
        }
        model = probes[1].peak - probes[0].peak;
        floor = probes[3].peak - probes[2].peak;
    }
    state.counters["model_KB_per_table"] = model / 1024.0 / tables;
    state.counters["floor_KB_per_table"] = floor / 1024.0 / tables;
}

} // namespace

BENCHMARK(BM_CompactRoundTrip)
    ->Args({8192, 8})
    ->Args({8192, 16})
    ->Args({8192, 32})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_CompactTableCost)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RtfRoundTrip)->Arg(512)->Arg(1024)->Arg(10240)->Arg(33792)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RtfRoundTripManual)->Arg(1024)->Arg(10240)->Arg(33792)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RtfRoundTripShape)
    ->Args({0, 1000})
    ->Args({0, 10000})
    ->Args({1, 50000})
    ->Args({1, 500000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_RtfParseManual)->Arg(10240)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_QtDocumentFloor)->Arg(1024)->Arg(10240)->Arg(33792)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RtfLoadDistinctFonts)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RtfLayoutDistinctFonts)->Arg(8000)->Arg(16000)->Arg(30000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RtfLoad)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RtfSave)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);
