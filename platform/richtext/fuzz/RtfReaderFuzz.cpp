// libFuzzer entry for the RTF reader: any input must read without crash or hang and write back, and what is
// written must read again and write again. With QEL_FUZZ_ROUND_TRIP set, the second writing must also be
// identical to the first (write, read, write gives the same text).
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static int argc = 1;
    static char name[] = "rtf_reader";
    static char *argv[] = {name, nullptr};
    static QGuiApplication *app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    Q_UNUSED(app);
    const QString text = QString::fromLatin1(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    QTextDocument document;
    qel::RtfReader::read(text, document);
    const QString written = qel::RtfWriter::write(document);
    QTextDocument again;
    qel::RtfReader::read(written, again);
    const QString twice = qel::RtfWriter::write(again);
    static const bool roundTrip = qEnvironmentVariableIsSet("QEL_FUZZ_ROUND_TRIP");
    if (roundTrip && twice != written) {
        std::fprintf(stderr, "write, read, write differs:\n%s\n---- then ----\n%s\n", qPrintable(written),
                     qPrintable(twice));
        std::abort();
    }
    return 0;
}
