#pragma once

// penwhistle's core with its desktop services for the benchmarks that open documents in its document windows; no
// frame, so the windows stand alone.

#include "penwhistle/core/modMain.h"
#include "platform/core/AppPaths.h"
#include "platform/shell/PrinterService.h"
#include "tests/penwhistle/FakeDocumentHost.h"

#include <QTemporaryDir>
#include <memory>

namespace qel::bench {

struct PenwhistleCore
{
    PenwhistleCore()
    {
        qel::AppPaths::setProgramFolderForTesting(folder.path());
        penwhistle::CoreServices services;
        services.printer = &printer;
        core = std::make_unique<penwhistle::modMain>(services);
    }

    QTemporaryDir folder;
    qel::QtPrinterService printer;
    std::unique_ptr<penwhistle::modMain> core;
    penwhistle::fakes::FakeDocumentHost host; // the windows stand alone, without a frame
};

} // namespace qel::bench
