// build_definitions: writes the English definition files a.txt ... z.txt from WordNet's data and index files.
//   build_definitions <output folder> <WordNet folder with data.noun, data.verb, data.adj, data.adv and, where
//   WordNet is installed whole, index.noun, index.verb, index.adj, index.adv>
#include "tools/definitions/WordNetDefinitions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: build_definitions <output folder> <WordNet folder>\n");
        return 2;
    }
    tools::WordNetDefinitions definitions;
    for (const char *name : {"data.noun", "data.verb", "data.adj", "data.adv"}) {
        const QString path = QDir(args.at(2)).filePath(QString::fromLatin1(name));
        if (!definitions.readFile(path)) {
            std::fprintf(stderr, "build_definitions: cannot read %s\n", qPrintable(path));
            return 1;
        }
    }
    // the index files give each headword's senses WordNet's order, most common first; a folder without them (the
    // seed) keeps the data files' order
    const std::pair<const char *, tools::WordNetDefinitions::Part> indexes[]
        = {{"index.noun", tools::WordNetDefinitions::Noun}, {"index.verb", tools::WordNetDefinitions::Verb},
            {"index.adj", tools::WordNetDefinitions::Adjective}, {"index.adv", tools::WordNetDefinitions::Adverb}};
    for (const auto &[name, part] : indexes) {
        const QString path = QDir(args.at(2)).filePath(QString::fromLatin1(name));
        if (QFile::exists(path) && !definitions.readIndexFile(path, part)) {
            std::fprintf(stderr, "build_definitions: cannot read %s\n", qPrintable(path));
            return 1;
        }
    }
    if (!tools::writeLetterFiles(definitions, args.at(1))) {
        std::fprintf(stderr, "build_definitions: cannot write into %s\n", qPrintable(args.at(1)));
        return 1;
    }
    return 0;
}
