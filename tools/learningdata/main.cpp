// Builds the learning tools' data:
//   build_learning_data quotes OUT FORTUNE-FILE...   the quote file from fortune files
//   build_learning_data hang OUT WORD-LIST           the game's word list database
//   build_learning_data click OUT                    the game's click sound
#include "tools/learningdata/LearningData.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#include <cstdio>

namespace {

// Reads the whole file as UTF-8; on failure it prints the path and answers false, leaving text
// unchanged.
bool readText(const QString &path, QString &text)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return false;
    }
    text = QString::fromUtf8(file.readAll());
    return true;
}

// QSaveFile replaces the target only on commit, so a short write or failed commit leaves the
// previous file and reports failure.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

// Exit code 2 means wrong usage or an unknown command, 1 a read, write or build failure, 0
// success.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: build_learning_data quotes|hang|click OUT [INPUT...]\n");
        return 2;
    }
    const QString command = args.at(1);
    const QString out = args.at(2);
    if (command == QLatin1String("quotes")) {
        std::vector<qel::tools::AuthoredQuote> quotes;
        // Quotes from all files are collected before grouping, so author order follows first
        // appearance across the files in argument order; with no input files an empty quote file
        // is written.
        for (const QString &input : args.mid(3)) {
            QString text;
            if (!readText(input, text))
                return 1;
            for (auto &quote : qel::tools::authoredQuotes(text))
                quotes.push_back(std::move(quote));
        }
        return writeBytes(out, qel::tools::quoteFile(quotes)) ? 0 : 1;
    }
    // With any other argument count, "hang" falls through to the unknown-command message and exit
    // code 2.
    if (command == QLatin1String("hang") && args.size() == 4) {
        QString text;
        if (!readText(args.at(3), text))
            return 1;
        const QStringList words = qel::tools::gameWords(text);
        // An empty word list counts as a failure, so no database is built and any existing file
        // stays.
        const std::optional<QString> failure = words.isEmpty() ? QStringLiteral("no playable words")
                                                               : qel::tools::writeWordList(out, words);
        if (failure) {
            std::fprintf(stderr, "cannot build %s: %s\n", qPrintable(out), qPrintable(*failure));
            return 1;
        }
        return 0;
    }
    // Any arguments after OUT are ignored.
    if (command == QLatin1String("click"))
        return writeBytes(out, qel::tools::clickWave()) ? 0 : 1;
    std::fprintf(stderr, "unknown command %s\n", qPrintable(command));
    return 2;
}
