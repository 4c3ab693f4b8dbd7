// rtf-roundtrip IN OUT: reads IN into a rich document, saves it as OUT and reports the text length, the paragraph
// count and whether write -> read -> write gives identical RTF. Exit code 0 when identical, 1 when not, 2 when a
// file could not be read or written.
#include "platform/richtext/RichDocument.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

void print(const QString &line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
}

// The first position where two texts differ, with a little context.
QString firstDifference(const QString &a, const QString &b)
{
    qsizetype at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at])
        ++at;
    const auto around = [at](const QString &text) { return text.mid(std::max<qsizetype>(at - 20, 0), 60); };
    return QStringLiteral("at offset %1:\n  first:  %2\n  second: %3").arg(at).arg(around(a), around(b));
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() != 3) {
        std::fputs("usage: rtf-roundtrip IN OUT\n", stderr);
        return 2;
    }
    const QString in = args[1];
    const QString out = args[2];

    QElapsedTimer timer;
    timer.start();
    // the documents need no window: the text is read, written and counted by the model alone
    qel::RichDocument document;
    if (const qel::Status failed = document.file().load(in, qel::RichFileType::Rtf)) {
        std::fprintf(stderr, "%s: %s (%ld)\n", qPrintable(in), qPrintable(failed->description), failed->number);
        return 2;
    }
    const qint64 loadMs = timer.restart();
    if (const qel::Status failed = document.file().save(out, qel::RichFileType::Rtf)) {
        std::fprintf(stderr, "%s: %s (%ld)\n", qPrintable(out), qPrintable(failed->description), failed->number);
        return 2;
    }
    const qint64 saveMs = timer.restart();

    print(QStringLiteral("text length: %1").arg(document.length()));
    // the user's paragraphs, table cells too, as the RTF counts them
    print(QStringLiteral("paragraphs: %1").arg(document.paragraphCount()));
    print(QStringLiteral("load: %1 ms, save: %2 ms").arg(loadMs).arg(saveMs));

    const QString written = document.rtf();
    qel::RichDocument again;
    again.setRtf(written);
    const QString rewritten = again.rtf();
    if (rewritten == written && again.text() == document.text()) {
        print(QStringLiteral("write/read/write: identical"));
        return 0;
    }
    if (rewritten != written)
        print(QStringLiteral("write/read/write: RTF differs ") + firstDifference(written, rewritten));
    else
        print(QStringLiteral("write/read/write: text differs ") + firstDifference(document.text(), again.text()));
    return 1;
}
