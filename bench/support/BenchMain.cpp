// The main of the benchmarks that need nothing more than a Qt application: drawn offscreen unless a platform
// is named, with the memory setting the programs start with, then every benchmark the command line selects.
#include "platform/core/LargeArrays.h"

#include <QApplication>
#include <benchmark/benchmark.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // QEL_BENCH_HEAP_ARRAYS=1 leaves the C library's own setting, to measure what the programs' setting brings
    if (qEnvironmentVariableIsEmpty("QEL_BENCH_HEAP_ARRAYS"))
        qel::mapLargeArrays();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
