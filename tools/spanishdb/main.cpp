// build_spanishdb: builds Diveviveve's word list span.qel from the seed.
//   build_spanishdb <output span.qel> <seed.tsv>
#include "tools/spanishdb/SpanDbWriter.h"
#include "tools/spanishdb/SpanishSeed.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

using namespace qel::tools;

// Exits with 2 on wrong usage, with 1 when the seed cannot be read or is malformed or the database
// cannot be written, and with 0 after printing the entry count.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    if (args.size() != 3) {
        err << "usage: build_spanishdb <output> <seed.tsv>\n";
        return 2;
    }
    QFile seedFile(args.at(2));
    if (!seedFile.open(QIODevice::ReadOnly)) {
        err << "build_spanishdb: cannot read " << args.at(2) << "\n";
        return 1;
    }
    // The seed is decoded as UTF-8; for a malformed line, the error description carries the line
    // number.
    const auto entries = readSpanishSeed(QString::fromUtf8(seedFile.readAll()));
    if (!entries) {
        err << "build_spanishdb: " << args.at(2) << ", " << entries.error().description << "\n";
        return 1;
    }
    // The output path is the first argument and the seed the second.
    if (const auto failure = writeSpanDatabase(args.at(1), *entries)) {
        err << "build_spanishdb: " << *failure << "\n";
        return 1;
    }
    QTextStream(stdout) << "build_spanishdb: " << entries->size() << " entries\n";
    return 0;
}
