// Replace All on a document of 60,000 paragraphs and on a 10 MB RTF document, and pastes of 10 MB and 50 MB of plain
// text (and of a 10 MB RTF document) in penwhistle's frame, as the user gives them: the longest time the window did not
// answer while each ran and its text was laid out again (longest_block_ms, in processor time of the window's thread;
// longest_block_wall_ms for the record; editing_block_ms until the edit was whole), the time until the edit was whole
// (total_ms), and for the pastes the Save As that follows (save_ms).
// Targets: the longest block within 200 ms through Replace All and each paste (2 to 21 s while they ran in one go);
// Save As of the 50 MB paste within 1.5x of saving the same text opened from a file (BM_SaveOfOpenedPlainText).
#include "bench/support/GeneratedRtf.h"
#include "bench/support/LoopWatch.h"
#include "penwhistle/core/modMain.h"
#include "penwhistle/document/frmDocument.h"
#include "penwhistle/frame/FindReplacePanel.h"
#include "penwhistle/frame/FrameCommands.h"
#include "penwhistle/frame/frmMain.h"
#include "platform/core/AppPaths.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/shell/KeyState.h"
#include "platform/shell/PrinterService.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int ReplaceParagraphs = 60'000;
constexpr qint64 MaxWaitMs = 20 * 60 * 1000;

// penwhistle started as its start routine starts it, with the desktop's services but its dialogs, which these edits
// never show.
struct Program
{
    Program()
    {
        qel::AppPaths::setProgramFolderForTesting(folder.path());
        penwhistle::CoreServices services;
        services.keys = &keys;
        services.printer = &printer;
        core = std::make_unique<penwhistle::modMain>(services);
        const penwhistle::DocumentFactory makeDocument
            = [](penwhistle::modMain &owner, penwhistle::DocumentHost &host, QWidget *parent) {
                  return static_cast<penwhistle::DocumentWindow *>(new penwhistle::frmDocument(owner, host, parent));
              };
        frame = dynamic_cast<penwhistle::frmMain *>(
            core->Main([&](penwhistle::modMain &owner) -> std::unique_ptr<penwhistle::StartableFrame> {
                return std::make_unique<penwhistle::frmMain>(
                    owner, makeDocument, QStringList {QStringLiteral("penwhistle.qelapp")});
            }));
    }

    QTemporaryDir folder;
    qel::QtKeyState keys;
    qel::QtPrinterService printer;
    std::unique_ptr<penwhistle::modMain> core;
    penwhistle::frmMain *frame = nullptr;
};

Program &program()
{
    // kept to the end of the process: the frame's windows must not outlive the application
    static Program *const shared = new Program;
    return *shared;
}

// Processes the window's events until done says so, or until the patience runs out.
template <typename Done> bool waitFor(Done done)
{
    QElapsedTimer patience;
    patience.start();
    while (!done()) {
        if (patience.elapsed() > MaxWaitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Lets the event loop run for a while, so that a watch started before an edit that held the loop up sees it back.
void runLoopFor(qint64 milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

bool laidOut(const qel::RichTextBox &box)
{
    const QTextLayout *last = box.document()->lastBlock().layout();
    return last && last->lineCount() > 0;
}

// A new empty document in the frame, its text box with the keyboard; none, with the benchmark skipped, when the
// frame makes none.
penwhistle::DocumentWindow *newDocument(benchmark::State &state)
{
    penwhistle::frmMain &frame = *program().frame;
    if (!frame.LoadNewDoc()) {
        state.SkipWithError("no document window");
        return nullptr;
    }
    penwhistle::DocumentWindow *document = frame.ActiveForm();
    document->rtfText->setFocus();
    return document;
}

void closeDocument(penwhistle::DocumentWindow *document)
{
    document->markUnchanged();
    document->close();
    QCoreApplication::processEvents();
}

QString paragraphsText(int paragraphs)
{
    QString text;
    for (int i = 0; i < paragraphs; ++i)
        text += QStringLiteral("Paragraph %1: the quick brown fox jumps over the lazy dog by the river.\n").arg(i);
    return text;
}

// What the window went through while an edit ran: the longest time it did not answer and the time until the edit
// was whole, over the iterations.
struct Answering
{
    qint64 longestCpu = 0;
    qint64 longestWall = 0;
    qint64 longestWhileEditing = 0;
    double totalMs = 0;

    // Starts the edit and runs the event loop until it is whole and its text laid out again.
    template <typename Edit, typename Whole> void measure(qel::RichTextBox &box, Edit edit, Whole whole)
    {
        QElapsedTimer timer;
        timer.start();
        const qel::bench::LoopWatch watch;
        {
            const qel::bench::LoopWatch editing;
            edit();
            waitFor(whole);
            runLoopFor(5);
            longestWhileEditing = std::max(longestWhileEditing, editing.longestCpuMs());
        }
        totalMs += timer.nsecsElapsed() / 1e6;
        waitFor([&box] { return laidOut(box); });
        runLoopFor(50);
        longestCpu = std::max(longestCpu, watch.longestCpuMs());
        longestWall = std::max(longestWall, watch.longestWallMs());
    }

    void report(benchmark::State &state) const
    {
        state.counters["longest_block_ms"] = double(longestCpu);
        state.counters["longest_block_wall_ms"] = double(longestWall);
        // until the edit is whole, before the layout in steps has caught up with it
        state.counters["editing_block_ms"] = double(longestWhileEditing);
        state.counters["total_ms"] = totalMs / double(state.iterations());
    }
};

// Replace All of "the" (three in each paragraph) on 60,000 paragraphs, from the panel's All button.
void BM_ReplaceAllWindowAnswers(benchmark::State &state)
{
    Program &shared = program();
    const QString text = paragraphsText(ReplaceParagraphs);
    penwhistle::FindReplacePanel &panel = shared.frame->commands().find.pctFindReplace;
    Answering answering;
    for (auto _ : state) {
        state.PauseTiming();
        penwhistle::DocumentWindow *document = newDocument(state);
        if (!document)
            return;
        qel::RichTextBox &box = *document->rtfText;
        box.SetText(text);
        waitFor([&box] { return laidOut(box); });
        panel.txtFind->setText(QStringLiteral("the"));
        panel.txtReplace->setText(QStringLiteral("that"));
        state.ResumeTiming();
        answering.measure(
            box, [&panel] { panel.cmdReplaceAll->click(); }, [document] { return !document->bulkEditing(); });
        state.PauseTiming();
        if (!box.Text().contains(QLatin1String("by that river")))
            state.SkipWithError("Replace All did not reach the end");
        closeDocument(document);
        state.ResumeTiming();
    }
    answering.report(state);
}

// Replace All on the generated RTF document of the given MB, opened and laid out in the frame: "fox" (one in each
// paragraph) replaced from the panel's All button. The longest time the window did not answer from the click until
// the run has ended (longest_block_ms and longest_block_wall_ms; the start of a run took a whole-document copy for
// Undo Last Replace first), what the click held the window for before it came back (click_ms), and the time until the
// run ended (total_ms). Target: no block over 150 ms.
void BM_ReplaceAllStartWindowAnswers(benchmark::State &state)
{
    Program &shared = program();
    const QString path = qel::bench::generatedRtfFile(shared.folder, int(state.range(0)));
    penwhistle::FindReplacePanel &panel = shared.frame->commands().find.pctFindReplace;
    qint64 longestCpu = 0;
    qint64 longestWall = 0;
    double clickMs = 0;
    double totalMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        penwhistle::DocumentWindow *document = newDocument(state);
        if (!document)
            return;
        qel::RichTextBox &box = *document->rtfText;
        if (path.isEmpty() || document->LoadFile(path, penwhistle::DocumentType::RichText)) {
            state.SkipWithError("the generated document did not load");
            return;
        }
        waitFor([&box] { return !box.isLoading() && laidOut(box); });
        panel.txtFind->setText(QStringLiteral("fox"));
        panel.txtReplace->setText(QStringLiteral("cat"));
        runLoopFor(50);
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        {
            const qel::bench::LoopWatch watch;
            const qint64 before = qel::bench::threadCpuMs();
            panel.cmdReplaceAll->click();
            clickMs += double(qel::bench::threadCpuMs() - before);
            waitFor([document] { return !document->bulkEditing(); });
            runLoopFor(5);
            longestCpu = std::max(longestCpu, watch.longestCpuMs());
            longestWall = std::max(longestWall, watch.longestWallMs());
        }
        totalMs += clock.nsecsElapsed() / 1e6;
        state.PauseTiming();
        if (box.Text().contains(QLatin1String("brown fox")))
            state.SkipWithError("Replace All did not reach the end");
        closeDocument(document);
        state.ResumeTiming();
    }
    state.counters["longest_block_ms"] = double(longestCpu);
    state.counters["longest_block_wall_ms"] = double(longestWall);
    state.counters["click_ms"] = clickMs / double(state.iterations());
    state.counters["total_ms"] = totalMs / double(state.iterations());
}

QString plainTextOf(int megabytes)
{
    const QString line
        = QStringLiteral("The quick brown fox jumps over the lazy dog, line after line of pasted text.\n");
    QString text;
    const qsizetype target = qsizetype(megabytes) * 1024 * 1024;
    text.reserve(target + line.size());
    while (text.size() < target)
        text += line;
    return text;
}

// Edit > Paste of what the clipboard holds into a new document, then Save As into a file of the program's folder.
void pasteAndSave(benchmark::State &state, QMimeData *data, qsizetype expectedLength)
{
    Program &shared = program();
    QGuiApplication::clipboard()->setMimeData(data);
    Answering answering;
    double saveMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        penwhistle::DocumentWindow *document = newDocument(state);
        if (!document)
            return;
        qel::RichTextBox &box = *document->rtfText;
        state.ResumeTiming();
        answering.measure(
            box, [&shared] { shared.frame->commands().edit.mnuEditPaste_Click(); },
            [&box] { return !box.isLoading() && !box.isEditingInSteps(); });
        if (box.textLength(false) < expectedLength) {
            state.SkipWithError("the paste did not arrive whole");
            return;
        }
        QElapsedTimer save;
        save.start();
        if (box.SaveFile(shared.folder.filePath(QStringLiteral("pasted.rtf")))) {
            state.SkipWithError("Save As failed");
            return;
        }
        saveMs += save.nsecsElapsed() / 1e6;
        state.PauseTiming();
        closeDocument(document);
        state.ResumeTiming();
    }
    answering.report(state);
    state.counters["save_ms"] = saveMs / double(state.iterations());
}

void BM_PastePlainTextWindowAnswers(benchmark::State &state)
{
    const QString text = plainTextOf(int(state.range(0)));
    auto *data = new QMimeData;
    data->setText(text);
    pasteAndSave(state, data, text.size() - 1);
}

void BM_PasteRtfWindowAnswers(benchmark::State &state)
{
    const QString path = qel::bench::generatedRtfFile(program().folder, int(state.range(0)));
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        state.SkipWithError("could not write the generated document");
        return;
    }
    auto *data = new QMimeData;
    data->setData(QStringLiteral("text/rtf"), file.readAll());
    // most of the file is text: the paste is whole once the text is more than half the file
    pasteAndSave(state, data, file.size() / 2);
}

// The Save As of the same text opened from a plain-text file, the measure of a paste's Save As.
void BM_SaveOfOpenedPlainText(benchmark::State &state)
{
    Program &shared = program();
    const QString path = shared.folder.filePath(QStringLiteral("plain-%1mb.txt").arg(state.range(0)));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(plainTextOf(int(state.range(0))).toUtf8()) < 0) {
            state.SkipWithError("could not write the text");
            return;
        }
    }
    for (auto _ : state) {
        state.PauseTiming();
        penwhistle::DocumentWindow *document = newDocument(state);
        if (!document)
            return;
        if (document->rtfText->LoadFile(path, qel::RichFileType::Text)) {
            state.SkipWithError("could not open the text");
            return;
        }
        state.ResumeTiming();
        if (document->rtfText->SaveFile(shared.folder.filePath(QStringLiteral("opened.rtf")))) {
            state.SkipWithError("Save As failed");
            return;
        }
        state.PauseTiming();
        closeDocument(document);
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_ReplaceAllWindowAnswers)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ReplaceAllStartWindowAnswers)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PastePlainTextWindowAnswers)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PasteRtfWindowAnswers)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SaveOfOpenedPlainText)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(1);
