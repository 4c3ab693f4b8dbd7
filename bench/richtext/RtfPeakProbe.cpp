// bench_rtf_peak MODE FILE: one measurement in a process of its own, for bench_rtf. MODE "round-trip" loads FILE into
// a text box and saves it again, as the word processor opens and saves it; "floor" builds Qt's bare document from
// what the parser reads of FILE (the parse is not measured). Prints "peak_bytes milliseconds": the growth of the
// process's peak resident memory during the work, and the work's wall time. A process of its own starts every
// measurement from the same heap: in one process, what earlier work left behind is reused or not by chance.
#include "bench/richtext/QtFloor.h"
#include "bench/support/GeneratedRtf.h"
#include "bench/support/PeakMemory.h"
#include "platform/core/LargeArrays.h"
#include "platform/richtext/RichTextBox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qel::mapLargeArrays();
    const QStringList args = QApplication::arguments();
    if (args.size() != 3 || (args[1] != QLatin1String("round-trip") && args[1] != QLatin1String("floor"))) {
        std::fputs("usage: bench_rtf_peak round-trip|floor FILE\n", stderr);
        return 2;
    }
    const bool roundTrip = args[1] == QLatin1String("round-trip");
    const QString path = args[2];
    QTemporaryDir folder;
    const QString saved = folder.filePath(QStringLiteral("saved.rtf"));
    // what a process sets up once, on its first text box (fonts, styles), is no measurement's to pay for
    {
        qel::RichTextBox box;
        const QString warm = qel::bench::fileMadeOnce(
            folder, QStringLiteral("warm.rtf"), [] { return qel::bench::compactTablesRtf(400, 100); });
        if (box.LoadFile(warm) || box.SaveFile(saved))
            return 1;
    }
    const QList<qel::RtfItem> items = roundTrip ? QList<qel::RtfItem>() : qel::bench::parsedItems(path);
    const qint64 before = qel::bench::resetPeak();
    QElapsedTimer timer;
    timer.start();
    if (roundTrip) {
        qel::RichTextBox box;
        if (box.LoadFile(path) || box.SaveFile(saved))
            return 1;
    } else {
        QTextDocument doc;
        qel::bench::buildFloor(items, doc);
    }
    const double milliseconds = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    std::printf("%lld %.3f\n", static_cast<long long>(qel::bench::statusBytes("VmHWM:") - before), milliseconds);
    return 0;
}
