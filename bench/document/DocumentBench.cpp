// Opening and saving generated 1, 10 and 50 MB RTF documents through penwhistle's document window: the time
// until a shown window has painted its first page (events processed), the full open (the load and the whole
// layout at the Print View width) and the save.
// Targets: the first page of 10 MB within 1 s and at most 0.25x the open that reads and lays out the whole file
// before anything shows (BM_DocumentOpenAtOnce); the full open of 50 MB at most 60x that of 1 MB; the save of
// 10 MB at most 11x that of 1 MB; printing 1 MB lays it out once, not once a page, and printing a 10 MB manual holds
// the window no step longer than 150 ms (longest_step_ms); many short paragraphs open until
// idle at 16x within 20x of 1x (and 2.1 million of them, taller than Qt's own layout reaches, open whole). The opens
// of many short paragraphs and of documents of straining shapes report the longest time the window did not answer
// (longest_block_ms, in processor time of the window's thread): at most 200 ms. Run with
// --benchmark_repetitions=3 for medians.
#include "bench/support/GeneratedRtf.h"
#include "bench/support/LoopWatch.h"
#include "bench/support/PeakMemory.h"
#include "bench/support/PenwhistleCore.h"
#include "penwhistle/core/modMain.h"
#include "penwhistle/document/PrintJob.h"
#include "penwhistle/document/frmDocument.h"
#include "platform/core/AppPaths.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/shell/PrinterService.h"
#include "tests/penwhistle/FakeDocumentHost.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr qint64 MaxLayoutWaitMs = 20 * 60 * 1000;

using Program = qel::bench::PenwhistleCore;

Program &program()
{
    static Program shared;
    return shared;
}

// A large file is read in steps from the event loop; the open is over when the text is whole.
void finishLoad(penwhistle::frmDocument &document)
{
    while (document.rtfText->isLoading())
        QCoreApplication::processEvents();
}

// The text box lays its text out in the background from the event loop, from the top; the open is over when the
// layout has reached the last paragraph. (Asking for the document's size at once would lay the rest out in small
// steps that each go over every table of the document.)
void finishLayout(penwhistle::frmDocument &document)
{
    const QTextDocument *text = document.rtfText->document();
    QElapsedTimer patience;
    patience.start();
    while (patience.elapsed() < MaxLayoutWaitMs) {
        const QTextLayout *last = text->lastBlock().layout();
        if (last && last->lineCount() > 0)
            return;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
}

void layOut(penwhistle::frmDocument &document)
{
    QTextDocument *text = document.rtfText->document();
    benchmark::DoNotOptimize(text->documentLayout()->documentSize());
}

// A new document window at the size the benchmarks lay it out in.
std::unique_ptr<penwhistle::frmDocument> newWindow()
{
    auto document = std::make_unique<penwhistle::frmDocument>(*program().core, program().host);
    document->resize(800, 600);
    return document;
}

// The generated document of the benchmark's size; an empty path, the benchmark skipped, when it cannot be made.
QString documentFor(benchmark::State &state)
{
    const QString path = qel::bench::generatedRtfFile(program().folder, int(state.range(0)));
    if (path.isEmpty())
        state.SkipWithError("could not write the generated document");
    return path;
}

// Load and layout: a new window in Print View, the file loaded into it and the whole text laid out, as the
// window does it from the event loop.
void BM_DocumentOpen(benchmark::State &state)
{
    const QString path = documentFor(state);
    if (path.isEmpty())
        return;
    double loadMs = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        auto document = newWindow();
        if (document->LoadFile(path, penwhistle::DocumentType::RichText)) {
            state.SkipWithError("the generated document did not load");
            return;
        }
        finishLoad(*document);
        loadMs += timer.nsecsElapsed() / 1e6;
        finishLayout(*document);
        layOut(*document);
        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
    const qint64 bytes = QFile(path).size();
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["file_MB"] = bytes / 1048576.0;
    state.counters["load_ms"] = loadMs / double(state.iterations()); // of the time, the file read in
}

// The open as it was before loads in steps, the baseline of the first page: the whole file read in one call, then
// the whole text laid out, before anything shows.
void BM_DocumentOpenAtOnce(benchmark::State &state)
{
    const QString path = documentFor(state);
    if (path.isEmpty())
        return;
    for (auto _ : state) {
        auto document = newWindow();
        if (document->rtfText->LoadFile(path, qel::RichFileType::Rtf)) {
            state.SkipWithError("the generated document did not load");
            return;
        }
        layOut(*document);
        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
    state.counters["file_MB"] = QFile(path).size() / 1048576.0;
}

// Notes the first time the watched text box paints with text in it.
class PaintWatch final : public QObject
{
public:
    explicit PaintWatch(penwhistle::frmDocument &document)
        : m_document(&document)
        , m_widget(document.rtfText->viewport())
    {
        m_widget->installEventFilter(this);
    }
    ~PaintWatch() override
    {
        if (m_widget)
            m_widget->removeEventFilter(this);
    }

    bool painted = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_widget && event->type() == QEvent::Paint && m_document
            && m_document->rtfText->document()->characterCount() > 1)
            painted = true;
        return false;
    }

private:
    QPointer<penwhistle::frmDocument> m_document;
    QPointer<QWidget> m_widget;
};

// First page: a shown window opens the file; the time runs until its text has painted with the content in it,
// the events of the window processed on the way as the program's event loop would.
void BM_DocumentFirstPage(benchmark::State &state)
{
    const QString path = documentFor(state);
    if (path.isEmpty())
        return;
    for (auto _ : state) {
        auto document = newWindow();
        document->show();
        QCoreApplication::processEvents();
        PaintWatch watch(*document);
        QElapsedTimer timer;
        timer.start();
        if (document->LoadFile(path, penwhistle::DocumentType::RichText)) {
            state.SkipWithError("the generated document did not load");
            return;
        }
        watch.painted = false;
        while (!watch.painted)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        document->hide();
        document.release()->deleteLater();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["file_MB"] = QFile(path).size() / 1048576.0;
}

// A shown window opens the file, which is laid out to its end from the event loop; the longest block of the loop
// meanwhile is reported.
void openUntilIdle(benchmark::State &state, const QString &path)
{
    qint64 longestBlock = 0;
    for (auto _ : state) {
        auto document = newWindow();
        document->show();
        QCoreApplication::processEvents();
        const qel::bench::LoopWatch watch;
        if (document->LoadFile(path, penwhistle::DocumentType::RichText)) {
            state.SkipWithError("the generated document did not load");
            return;
        }
        finishLoad(*document);
        finishLayout(*document);
        QCoreApplication::processEvents();
        state.PauseTiming();
        longestBlock = std::max(longestBlock, watch.longestCpuMs());
        document->hide();
        document.reset();
        state.ResumeTiming();
    }
    state.counters["file_MB"] = QFile(path).size() / 1048576.0;
    state.counters["longest_block_ms"] = double(longestBlock);
}

// Many short paragraphs (100,000 a multiple): a shown window opens the file and the time runs until the whole text
// is laid out from the event loop and the window is idle.
void BM_ShortParagraphsOpen(benchmark::State &state)
{
    const QString path = qel::bench::shortParagraphsRtfFile(program().folder, int(state.range(0)));
    if (path.isEmpty()) {
        state.SkipWithError("could not write the generated document");
        return;
    }
    openUntilIdle(state, path);
}

// A generated document of the benchmark's size opened in a shown window, until the whole text is laid out and the
// window is idle: the longest time the window did not answer.
void BM_DocumentOpenUntilIdle(benchmark::State &state)
{
    const QString path = documentFor(state);
    if (!path.isEmpty())
        openUntilIdle(state, path);
}

// Documents of shapes that strain a layout: tables nested sixteen deep (0), 30,000 fonts that are not installed
// (1), one word of five million letters (2). A shown window opens the file; the time runs until the whole text
// is laid out and the window is idle.
void BM_StrainingDocumentOpen(benchmark::State &state)
{
    const int shape = int(state.range(0));
    static const char *const names[] = {"nested-tables", "distinct-fonts", "one-word"};
    const QString path = qel::bench::fileMadeOnce(program().folder, QStringLiteral("%1.rtf").arg(names[shape]), [shape] {
        return shape == 0 ? qel::bench::nestedTablesRtf(20)
            : shape == 1  ? qel::bench::distinctFontsRtf(30'000)
                          : qel::bench::oneWordRtf(5'000'000);
    });
    if (path.isEmpty()) {
        state.SkipWithError("could not write the generated document");
        return;
    }
    state.SetLabel(names[shape]);
    openUntilIdle(state, path);
}

// Save: the loaded document written back as RTF.
void BM_DocumentSave(benchmark::State &state)
{
    Program &p = program();
    const QString path = qel::bench::generatedRtfFile(p.folder, int(state.range(0)));
    penwhistle::frmDocument document(*p.core, p.host);
    document.resize(800, 600);
    if (path.isEmpty() || document.LoadFile(path, penwhistle::DocumentType::RichText)) {
        state.SkipWithError("the generated document did not load");
        return;
    }
    finishLoad(document);
    layOut(document);
    const QString saved = p.folder.filePath(QStringLiteral("saved.rtf"));
    for (auto _ : state) {
        if (document.rtfText->SaveFile(saved, qel::RichFileType::Rtf)) {
            state.SkipWithError("the document could not be saved");
            return;
        }
    }
    const qint64 bytes = QFile(saved).size();
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["file_MB"] = bytes / 1048576.0;
}

// Print: the loaded document printed to a PDF file on A4 inside inch margins as the print job prints it from the event
// loop, in steps: the text copied for the pages until each step's time is up, then a page a step. The longest step
// is the longest the window waits (longest_step_ms; longest_prepare_step_ms of the steps that prepare the pages),
// prepare_ms the time until the first page could be printed. The longest step of each stage in processor time of the
// thread, which other work on a busy machine does not stretch, in order: copy_cpu_ms (a run of paragraphs copied),
// whole_copy_cpu_ms (the step that made the copy whole), pages_cpu_ms (the copy set up for the pages' layout),
// first_page_cpu_ms (the printer's job opened and the first page printed) and page_cpu_ms (any later page).
void printInSteps(benchmark::State &state, const QString &path)
{
    Program &p = program();
    penwhistle::frmDocument document(*p.core, p.host);
    if (path.isEmpty() || document.LoadFile(path, penwhistle::DocumentType::RichText)) {
        state.SkipWithError("the document did not load");
        return;
    }
    finishLoad(document);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setOutputFileName(p.folder.filePath(QStringLiteral("printed.pdf")));
    int pages = 0;
    double longestStep = 0;
    double longestPrepareStep = 0;
    double prepareMs = 0;
    enum Stage { Copy, WholeCopy, Pages, FirstPage, Page, Stages };
    const char *const stageNames[Stages]
        = {"copy_cpu_ms", "whole_copy_cpu_ms", "pages_cpu_ms", "first_page_cpu_ms", "page_cpu_ms"};
    double longestOfStage[Stages] = {};
    for (auto _ : state) {
        penwhistle::PagePrinter job(*document.rtfText, printer, penwhistle::PrintMargins {1440, 1440, 1440, 1440});
        QElapsedTimer total;
        total.start();
        bool printing = false;
        for (bool over = false; !over;) {
            const penwhistle::PrintProgress before = job.progress();
            QElapsedTimer step;
            step.start();
            const double cpuBefore = qel::bench::threadCpuMsFine();
            over = job.step(QDeadlineTimer(penwhistle::PrintStepMs));
            const double cpu = qel::bench::threadCpuMsFine() - cpuBefore;
            const double ms = step.nsecsElapsed() / 1e6;
            const penwhistle::PrintProgress after = job.progress();
            longestStep = std::max(longestStep, ms);
            if (before.preparing) {
                longestPrepareStep = std::max(longestPrepareStep, ms);
                prepareMs = total.nsecsElapsed() / 1e6;
            }
            Stage stage = Page;
            if (before.preparing)
                stage = !after.preparing ? Pages : (after.share >= 1.0 && before.share < 1.0 ? WholeCopy : Copy);
            else if (!std::exchange(printing, true))
                stage = FirstPage;
            longestOfStage[stage] = std::max(longestOfStage[stage], cpu);
        }
        const auto printed = job.outcome();
        if (!printed) {
            state.SkipWithError("the document did not print");
            return;
        }
        pages = *printed;
    }
    state.counters["file_MB"] = QFile(path).size() / 1048576.0;
    state.counters["pages"] = pages;
    state.counters["longest_step_ms"] = longestStep;
    state.counters["longest_prepare_step_ms"] = longestPrepareStep;
    state.counters["prepare_ms"] = prepareMs;
    for (int stage = 0; stage < Stages; ++stage)
        state.counters[stageNames[stage]] = longestOfStage[stage];
}

// Print of the generated document of the given MB: printing 1 MB lays it out once, not once a page.
void BM_DocumentPrint(benchmark::State &state)
{
    printInSteps(state, qel::bench::generatedRtfFile(program().folder, int(state.range(0))));
}

// Print of a converted manual of the given MB, its paragraphs, lists and tables made of real text.
void BM_ManualPrint(benchmark::State &state)
{
    printInSteps(state,
        qel::bench::convertedManualRtfFile(
            program().folder, QStringLiteral(QEL_SOURCE_DIR "/data"), qsizetype(state.range(0)) * 1024));
}

// A shown window with the file opened and laid out to its end; none, the benchmark skipped, when it did not load.
std::unique_ptr<penwhistle::frmDocument> shownAndLaidOut(benchmark::State &state, const QString &path)
{
    auto document = newWindow();
    document->show();
    if (document->LoadFile(path, penwhistle::DocumentType::RichText)) {
        state.SkipWithError("the document did not load");
        return nullptr;
    }
    finishLoad(*document);
    finishLayout(*document);
    return document;
}

// A key in the middle of one long paragraph (of the given KB; 1: a short paragraph among others, for comparison),
// in a shown window at Print View width: the time from the key to the text box painted with it, in processor time
// of the window's thread, per key (the median, 95th percentile and worst of 60 keys).
void BM_KeyInLongParagraph(benchmark::State &state)
{
    Program &p = program();
    const int kb = int(state.range(0));
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs24 ";
    const QByteArray sentence = "The quick brown fox jumps over the lazy dog near the river bank. ";
    if (kb == 1) {
        for (int i = 0; i < 200; ++i)
            rtf += sentence + sentence + "\\par\r\n";
    } else {
        while (rtf.size() < qsizetype(kb) * 1024)
            rtf += sentence;
        rtf += "\\par\r\n";
    }
    rtf += "}";
    const QString path = p.folder.filePath(QStringLiteral("paragraph-%1.rtf").arg(kb));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(rtf) != rtf.size()) {
        state.SkipWithError("could not write the document");
        return;
    }
    file.close();
    const auto document = shownAndLaidOut(state, path);
    if (!document)
        return;
    qel::RichTextBox &box = *document->rtfText;
    box.setFocus();
    box.SetSelStart(box.textLength(false) / 2);
    QCoreApplication::processEvents();
    std::vector<double> keys;
    for (auto _ : state) {
        keys.clear();
        for (int i = 0; i < 60; ++i) {
            const qint64 before = qel::bench::threadCpuMs();
            QKeyEvent press(QEvent::KeyPress, Qt::Key_A + i % 26, Qt::NoModifier, QString(QChar(u'a' + i % 26)));
            QApplication::sendEvent(&box, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_A + i % 26, Qt::NoModifier, QString(QChar(u'a' + i % 26)));
            QApplication::sendEvent(&box, &release);
            QCoreApplication::processEvents();
            box.viewport()->repaint();
            keys.push_back(double(qel::bench::threadCpuMs() - before));
        }
    }
    std::sort(keys.begin(), keys.end());
    state.counters["key_p50_ms"] = keys[keys.size() / 2];
    state.counters["key_p95_ms"] = keys[keys.size() * 95 / 100];
    state.counters["key_worst_ms"] = keys.back();
}

// A key with Ctrl, pressed and let go in the widget.
void pressCtrl(QWidget &widget, Qt::Key key)
{
    const QString text(QChar(char16_t(key - Qt::Key_A + 1)));
    QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier, text);
    QApplication::sendEvent(&widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::ControlModifier, text);
    QApplication::sendEvent(&widget, &release);
}

// Select All, then Copy, on the generated document of the given MB, opened and laid out in a shown window, as the
// user gives them (Ctrl+A, then Ctrl+C, to the text box), until the clipboard holds the text: the longest time the
// window did not answer (longest_block_ms, in processor time of the window's thread; longest_block_wall_ms for the
// record), what each command held the window for before it came back (select_all_ms, copy_ms), the time until the
// clipboard held the text (clipboard_ms) and the process's peak memory over the copy (peak_mb).
// Target: no block over 150 ms.
void BM_SelectAllAndCopy(benchmark::State &state)
{
    const QString path = documentFor(state);
    if (path.isEmpty())
        return;
    const auto document = shownAndLaidOut(state, path);
    if (!document)
        return;
    qel::RichTextBox &box = *document->rtfText;
    box.setFocus();
    QCoreApplication::processEvents();
    double selectMs = 0;
    double copyMs = 0;
    double clipboardMs = 0;
    qint64 longestCpu = 0;
    qint64 longestWall = 0;
    qint64 peak = 0;
    for (auto _ : state) {
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        const qint64 resident = qel::bench::resetPeak();
        QElapsedTimer clock;
        clock.start();
        const qel::bench::LoopWatch watch;
        qint64 before = qel::bench::threadCpuMs();
        pressCtrl(box, Qt::Key_A);
        selectMs = double(qel::bench::threadCpuMs() - before);
        QCoreApplication::processEvents();
        before = qel::bench::threadCpuMs();
        pressCtrl(box, Qt::Key_C);
        copyMs = double(qel::bench::threadCpuMs() - before);
        while (QGuiApplication::clipboard()->text() == QLatin1String("before"))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        clipboardMs = clock.nsecsElapsed() / 1e6;
        QCoreApplication::processEvents();
        longestCpu = watch.longestCpuMs();
        longestWall = watch.longestWallMs();
        peak = qel::bench::statusBytes("VmHWM:") - resident;
    }
    state.counters["select_all_ms"] = selectMs;
    state.counters["copy_ms"] = copyMs;
    state.counters["clipboard_ms"] = clipboardMs;
    state.counters["longest_block_ms"] = double(longestCpu);
    state.counters["longest_block_wall_ms"] = double(longestWall);
    state.counters["peak_mb"] = double(peak) / 1048576.0;
}

} // namespace

BENCHMARK(BM_SelectAllAndCopy)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_KeyInLongParagraph)->Arg(1)->Arg(300)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DocumentPrint)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ManualPrint)->Arg(10)->Arg(35)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DocumentFirstPage)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(BM_DocumentOpen)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DocumentOpenAtOnce)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DocumentOpenUntilIdle)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ShortParagraphsOpen)->Arg(1)->Arg(8)->Arg(16)->Arg(21)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_StrainingDocumentOpen)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DocumentSave)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(1);
