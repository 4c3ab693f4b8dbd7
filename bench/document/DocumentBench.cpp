// Opening and saving generated 1 MB and 10 MB RTF documents through penwhistle's document window: the load
// (RTF reading into the window's text box), the full layout at the Print View width, and the save.
// Target: time grows linearly with size (10x the size costs at most 12x the time).
#include "bench/support/GeneratedRtf.h"
#include "penwhistle/core/modMain.h"
#include "penwhistle/document/frmDocument.h"
#include "platform/core/AppPaths.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/shell/PrinterService.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// The program's core with its desktop services; no frame, so no box is ever shown.
struct Program
{
    Program()
    {
        qel::AppPaths::setProgramFolderForTesting(folder.path());
        penwhistle::CoreServices services;
        services.printer = &printer;
        core = std::make_unique<penwhistle::modMain>(services);
    }

    QTemporaryDir folder;
    qel::QtPrinterService printer;
    std::unique_ptr<penwhistle::modMain> core;
};

Program &program()
{
    static Program shared;
    return shared;
}

void layOut(penwhistle::frmDocument &document)
{
    QTextDocument *text = document.rtfText->document();
    benchmark::DoNotOptimize(text->documentLayout()->documentSize());
}

// Load and layout: a new window in Print View, the file loaded into it and the whole text laid out.
void BM_DocumentOpen(benchmark::State &state)
{
    Program &p = program();
    const QString path = qel::bench::generatedRtfFile(p.folder, int(state.range(0)));
    if (path.isEmpty()) {
        state.SkipWithError("could not write the generated document");
        return;
    }
    for (auto _ : state) {
        auto document = std::make_unique<penwhistle::frmDocument>(*p.core);
        document->resize(800, 600);
        if (document->LoadFile(path, penwhistle::DocumentType::RichText)) {
            state.SkipWithError("the generated document did not load");
            return;
        }
        layOut(*document);
        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
    const qint64 bytes = QFile(path).size();
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["file_MB"] = bytes / 1048576.0;
}

// Save: the loaded document written back as RTF.
void BM_DocumentSave(benchmark::State &state)
{
    Program &p = program();
    const QString path = qel::bench::generatedRtfFile(p.folder, int(state.range(0)));
    penwhistle::frmDocument document(*p.core);
    document.resize(800, 600);
    if (path.isEmpty() || document.LoadFile(path, penwhistle::DocumentType::RichText)) {
        state.SkipWithError("the generated document did not load");
        return;
    }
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

} // namespace

BENCHMARK(BM_DocumentOpen)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DocumentSave)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
