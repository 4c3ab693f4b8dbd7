// Writes the documents the key-to-paint benchmark opens into a folder, each once: converted manuals of 10 and 35 MB
// made from the real text of the data folder, documents of 100,000, 400,000 and 800,000 short paragraphs, and one
// paragraph of that real text 300 KB and 5 MB long.
//   keys_documents <folder> <data folder>
#include "bench/support/GeneratedRtf.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <functional>

namespace {

bool write(const QDir &folder, const QString &name, const std::function<QByteArray()> &make)
{
    const QString path = folder.filePath(name);
    if (QFile::exists(path))
        return true;
    const QByteArray bytes = make();
    QFile file(path + QStringLiteral(".part"));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "keys_documents: cannot write %s\n", qPrintable(file.fileName()));
        return false;
    }
    file.close();
    return file.rename(path);
}

// One paragraph of the real text's lines, one after the other, as long as the given size.
QByteArray longParagraphRtf(const QStringList &lines, qsizetype bytes)
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs24 ";
    for (qsizetype i = 0; rtf.size() < bytes && !lines.isEmpty(); ++i)
        rtf += qel::bench::rtfEscaped(lines[i % lines.size()]) + ' ';
    return rtf + "\\par}";
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: keys_documents <folder> <data folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const QString data = QString::fromLocal8Bit(argv[2]);
    if (!QDir().mkpath(folder.path()))
        return 1;
    bool written = true;
    for (const int kib : {10 * 1024, 35 * 1024}) {
        written = written && write(folder, QStringLiteral("manual-%1mb.rtf").arg(kib / 1024), [&data, kib] {
            return qel::bench::ConvertedManual(qel::bench::realTextLines(data)).make(qsizetype(kib) * 1024);
        });
    }
    for (const int thousands : {100, 400, 800}) {
        written = written && write(folder, QStringLiteral("paragraphs-%1k.rtf").arg(thousands), [thousands] {
            return qel::bench::shortParagraphsRtf(thousands * 1000);
        });
    }
    for (const auto &[name, kib] : {std::pair {"paragraph-300kb.rtf", 300}, std::pair {"paragraph-5mb.rtf", 5 * 1024}}) {
        written = written && write(folder, QString::fromLatin1(name), [&data, kib] {
            return longParagraphRtf(qel::bench::realTextLines(data), qsizetype(kib) * 1024);
        });
    }
    return written ? 0 : 1;
}
