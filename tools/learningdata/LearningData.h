#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

#include <vector>

namespace qel::tools {

struct AuthoredQuote
{
    QString author;
    QString text; // HTML: escaped text, lines joined by <br>

    bool operator==(const AuthoredQuote &) const = default;
};

// The entries of a fortune file ("%" lines between entries) whose last line names an author ("-- Name");
// the author is cut at the first comma (the work or year that follows). Entries without one are left out.
std::vector<AuthoredQuote> authoredQuotes(const QString &fortuneText);

// The quote file: authors in the order of first appearance, each author's quotes together, every record
// "author<blockquote>text CR LF<##QUOTE##>", in Windows-1252. Quotes that do not fit that code page are
// left out.
QByteArray quoteFile(const std::vector<AuthoredQuote> &quotes);

// The game's words from a word list text (words between blanks or line ends, "#" starts a comment): upper-cased, only A to Z,
// 3 to 12 letters, each once, in list order.
QStringList gameWords(const QString &listText);

// Writes table tblWordList (WordId 1..N, Word) to a new SQLite file at path, replacing it; the reason on failure.
std::optional<QString> writeWordList(const QString &path, const QStringList &words);

// A short click: a decaying tone burst, 22050 Hz mono 16-bit PCM, as a RIFF/WAVE file.
QByteArray clickWave();

} // namespace qel::tools
