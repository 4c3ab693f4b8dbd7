// build_worddb: builds the word database qeldata.qel.
//   build_worddb <output> <seed.tsv> [<freedict .index> <freedict .dict.dz>]
// The FreeDict English-Indonesian dictionary is used when its files are readable, else the seed.
#include "tools/worddb/DictdReader.h"
#include "tools/worddb/WordDbWriter.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

using namespace qel::tools;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    // The argument list includes the program name, so 3 means output and seed only, and 5 adds the
    // FreeDict index and dict files.
    if (args.size() != 3 && args.size() != 5) {
        err << "usage: build_worddb <output> <seed.tsv> [<index> <dict.dz>]\n";
        return 2;
    }

    std::optional<std::vector<DictEntry>> entries;
    if (args.size() == 5)
        entries = readDictd(args.at(3), args.at(4));
    QString source = QStringLiteral("FreeDict");
    // A FreeDict that cannot be read, or that yields no entries, falls back to the seed, which is
    // read as UTF-8. An unreadable seed exits with 1, while wrong usage exits with 2.
    if (!entries || entries->empty()) {
        QFile seed(args.at(2));
        if (!seed.open(QIODevice::ReadOnly)) {
            err << "build_worddb: cannot read " << args.at(2) << "\n";
            return 1;
        }
        entries = readSeed(QString::fromUtf8(seed.readAll()));
        source = QStringLiteral("seed");
    }

    const auto english = englishRows(*entries);
    const auto indonesian = indonesianRows(*entries);
    // Both row lists are built before anything is written. A write failure prints its text and
    // exits with 1.
    if (const auto failure = writeWordDatabase(args.at(1), english, indonesian)) {
        err << "build_worddb: " << *failure << "\n";
        return 1;
    }
    // The counts are rows, so duplicate English headwords are counted once per entry.
    QTextStream(stdout) << "build_worddb: " << english.size() << " English and " << indonesian.size()
                        << " Indonesian headwords from the " << source << "\n";
    return 0;
}
