// Formatting whole documents from the format bar: generated 1 MB and 10 MB RTF documents opened in the started
// word processor, all of the text selected, then Bold, a font from the name box and Center applied as a user
// clicks them, and the selection's state read back as the bars read it on a selection change. Also the font name
// box filled with a thousand families, as the frame's load fills it.
// Targets: applying grows linearly with size (10x the size costs at most 12x the time); the read-back after a
// selection change on the 10 MB document takes less than a frame's time (16 ms), with the whole text selected and
// with the caret alone ("slowest_ms"). The first read of a whole range after a load or a change learns each
// paragraph's formats; it is reported on its own ("first_ms").
#include "bench/support/GeneratedRtf.h"
#include "penwhistle/core/MessageBoxes.h"
#include "penwhistle/core/modMain.h"
#include "penwhistle/document/frmDocument.h"
#include "penwhistle/frame/FormatBar.h"
#include "penwhistle/frame/QuickFont.h"
#include "penwhistle/frame/frmMain.h"
#include "platform/core/AppPaths.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/shell/KeyState.h"
#include "platform/shell/PrinterService.h"

#include <QApplication>
#include <QComboBox>
#include <QSignalBlocker>
#include <QTemporaryDir>
#include <QTextDocument>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

namespace {

using penwhistle::FormatButton::Bold;
using penwhistle::FormatButton::Center;

constexpr double FrameTimeMs = 16.0;
constexpr int FontFamilies = 1000;

// Counts the program's own boxes instead of showing them: a box during a benchmark spoils it.
class CountingBoxes final : public penwhistle::IMsgBoxPresenter
{
public:
    int shown = 0;
    int present(const penwhistle::OwnBoxContent &) override
    {
        ++shown;
        return 1;
    }
};

// The word processor as its start routine builds it, in a temporary program folder, with one document window.
struct Program
{
    Program()
    {
        qel::AppPaths::setProgramFolderForTesting(folder.path());
        penwhistle::CoreServices services;
        services.ownBox = &boxes;
        services.keys = &keys;
        services.printer = &printer;
        core = std::make_unique<penwhistle::modMain>(services);
        const penwhistle::DocumentFactory makeDocument
            = [](penwhistle::modMain &owner, QWidget *parent) -> penwhistle::DocumentWindow * {
            return new penwhistle::frmDocument(owner, parent);
        };
        frame = dynamic_cast<penwhistle::frmMain *>(
            core->Main([&](penwhistle::modMain &owner) -> std::unique_ptr<penwhistle::StartableFrame> {
                return std::make_unique<penwhistle::frmMain>(
                    owner, makeDocument, QStringList {QStringLiteral("penwhistle.qelapp")});
            }));
    }

    // The active document with the generated file of that size loaded, or nullptr.
    penwhistle::DocumentWindow *documentOf(int megabytes)
    {
        if (!frame)
            return nullptr;
        penwhistle::DocumentWindow *document = frame->ActiveForm();
        if (!document)
            return nullptr;
        if (loaded != megabytes) {
            const QString path = qel::bench::generatedRtfFile(folder, megabytes);
            if (path.isEmpty() || document->LoadFile(path, penwhistle::DocumentType::RichText))
                return nullptr;
            // a large file is read in steps from the event loop
            while (document->rtfText->isLoading())
                QCoreApplication::processEvents();
            loaded = megabytes;
        }
        return document;
    }

    QTemporaryDir folder;
    CountingBoxes boxes;
    qel::FixedKeyState keys;
    qel::QtPrinterService printer;
    std::unique_ptr<penwhistle::modMain> core;
    penwhistle::frmMain *frame = nullptr; // the core owns it
    int loaded = 0;
};

// Made on first use; ended before the application, whose windows it holds.
std::unique_ptr<Program> &programSlot()
{
    static std::unique_ptr<Program> shared;
    return shared;
}

Program &program()
{
    if (!programSlot())
        programSlot() = std::make_unique<Program>();
    return *programSlot();
}

void selectAll(qel::RichTextBox &box)
{
    box.SetSelStart(0);
    box.SetSelLength(box.document()->characterCount() - 1);
}

// Select all, then Bold, a font and Center from the format bar, then the bars' read-back.
void BM_FormatWholeDocument(benchmark::State &state)
{
    Program &p = program();
    penwhistle::DocumentWindow *document = p.documentOf(int(state.range(0)));
    if (!document) {
        state.SkipWithError("the generated document did not load");
        return;
    }
    penwhistle::FormatBar &bar = p.frame->formatBar();
    penwhistle::QuickFont &quickFont = bar.quickFont();
    const QString fonts[] = {QStringLiteral("Arial"), QStringLiteral("Times New Roman")};
    int round = 0;
    for (auto _ : state) {
        selectAll(*document->rtfText);
        bar.imgFormat_Click(Bold);
        quickFont.cboFontFace->setEditText(fonts[round++ % 2]);
        quickFont.cboFontFace_Click();
        bar.imgFormat_Click(Center);
        document->rtfText_SelChange();
    }
    if (p.boxes.shown > 0)
        state.SkipWithError("a message box was shown");
    state.SetBytesProcessed(state.iterations() * qint64(state.range(0)) * 1024 * 1024);
}

// The bars' read-back alone, after the selection moved: range(1) 1 selects the whole text (from its first or its
// second character, by turns, so that every read-back follows a new selection), 0 puts the caret in the middle of
// it (one character further each other time).
void BM_ReadBackAfterSelectionChange(benchmark::State &state)
{
    Program &p = program();
    penwhistle::DocumentWindow *document = p.documentOf(int(state.range(0)));
    if (!document) {
        state.SkipWithError("the generated document did not load");
        return;
    }
    qel::RichTextBox &box = *document->rtfText;
    const bool whole = state.range(1) == 1;
    const int length = box.document()->characterCount() - 1;
    // the first read of a range after a load or a change learns each paragraph's formats; it belongs to the
    // command that changed the document and is reported on its own
    {
        const QSignalBlocker quiet(box);
        box.SetSelStart(0);
        box.SetSelLength(whole ? length : 0);
    }
    const auto firstStarted = std::chrono::steady_clock::now();
    document->rtfText_SelChange();
    state.counters["first_ms"]
        = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - firstStarted).count();
    double slowestMs = 0;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            // the move alone; the read-back that the move would start is the one timed below
            const QSignalBlocker quiet(box);
            const int step = round++ % 2;
            box.SetSelStart(whole ? step : length / 2 + step);
            box.SetSelLength(whole ? length - step : 0);
        }
        state.ResumeTiming();
        const auto started = std::chrono::steady_clock::now();
        document->rtfText_SelChange();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        slowestMs = std::max(slowestMs, ms);
    }
    state.counters["slowest_ms"] = slowestMs;
    state.counters["within_frame"] = slowestMs < FrameTimeMs ? 1 : 0;
}

// The font name box filled with a thousand families, sorted as the frame's load fills it.
void BM_FillFontList(benchmark::State &state)
{
    Program &p = program();
    if (!p.frame) {
        state.SkipWithError("the word processor did not start");
        return;
    }
    QStringList families;
    for (int i = 0; i < FontFamilies; ++i)
        families << QStringLiteral("Family %1 %2").arg((i * 7919) % FontFamilies).arg(QChar(u'a' + i % 26));
    for (auto _ : state)
        p.frame->formatBar().quickFont().fillFontList(families);
    state.counters["families"] = FontFamilies;
}

} // namespace

BENCHMARK(BM_FormatWholeDocument)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadBackAfterSelectionChange)
    ->Args({1, 1})
    ->Args({1, 0})
    ->Args({10, 1})
    ->Args({10, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK(BM_FillFontList)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    programSlot().reset();
    return 0;
}
