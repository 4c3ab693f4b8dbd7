#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace translator {

struct QuoteEntry
{
    QString Author;
    QString Text;

    bool operator==(const QuoteEntry &) const = default;
};

// The records of a quote file, lower-cased, in file order. Records that are empty, lack the marker or
// have an empty author are left out.
std::vector<QuoteEntry> parseQuotes(const QString &text);

// The quote reader: reads "quotes.dat" afresh on every call and keeps the chosen author's quotes.
class txtDataB
{
public:
    static constexpr auto Separator = "<##QUOTE##>";
    static constexpr auto Marker = "<blockquote>";

    // The file is looked for by this name; a relative name resolves against the current folder.
    explicit txtDataB(QString fileName = QStringLiteral("quotes.dat"));

    // The whole file as text; empty when it is missing or unreadable. Never creates the file.
    QString ReadQuotesFile() const;
    // The authors, each once, in the order of their first record; sets lngQuoteTotal.
    QStringList LoadQuoteAuthors();
    // Rebuilds arrQuotes with the quotes of the author whose lower-cased name equals `author` exactly.
    void LoadQuotesByAuthor(const QString &author);

    // Slot 0 is never used; the quotes are in 1..n.
    std::vector<QuoteEntry> arrQuotes {QuoteEntry {}};
    // The number of valid records in the file.
    int lngQuoteTotal = 0;

    int quoteCount() const { return int(arrQuotes.size()) - 1; }

private:
    QString m_fileName;
};

} // namespace translator
