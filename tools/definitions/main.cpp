// build_definitions: writes the English definition files a.txt ... z.txt from WordNet's data files.
//   build_definitions <output folder> <WordNet folder with data.noun, data.verb, data.adj, data.adv>
#include "tools/definitions/WordNetDefinitions.h"

#include <QCoreApplication>
#include <QDir>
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
    if (!tools::writeLetterFiles(definitions, args.at(1))) {
        std::fprintf(stderr, "build_definitions: cannot write into %s\n", qPrintable(args.at(1)));
        return 1;
    }
    return 0;
}
