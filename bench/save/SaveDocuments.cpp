// Writes the documents the save benchmark opens into a folder, each once: a catalogue of 30,000 fonts (every font of
// the table a name of its own, each used in the text) and a list of 2,100,000 short lines, one paragraph each.
//   save_documents <folder>
#include "bench/support/GeneratedRtf.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

namespace {

bool writeOnce(const QDir &folder, const QString &name, const QByteArray &bytes)
{
    const QString path = folder.filePath(name);
    if (QFile::exists(path))
        return true;
    QFile file(path + QStringLiteral(".part"));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "save_documents: cannot write %s\n", qPrintable(file.fileName()));
        return false;
    }
    file.close();
    return file.rename(path);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: save_documents <folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(folder.path()))
        return 1;
    bool written = writeOnce(folder, QStringLiteral("fonts-30000.rtf"), qel::bench::fontCatalogueRtf(30'000));
    written = written
        && writeOnce(folder, QStringLiteral("lines-2100000.rtf"), qel::bench::shortParagraphsRtf(2'100'000));
    return written ? 0 : 1;
}
