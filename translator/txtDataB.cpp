/*
 * Reads a quotes file into author and quote records. The decoded text is cut at each separator,
 * and each lowercased piece is cut at the marker into author and quote. Both loaders reread and
 * reparse the file on every call.
 */
#include "translator/txtDataB.h"

#include "platform/core/TextCodec.h"

#include <QFile>

namespace translator {

std::vector<QuoteEntry> parseQuotes(const QString &text)
{
    const QString marker = QString::fromLatin1(txtDataB::Marker);
    // An empty or missing file gives one empty piece, which the removal below drops, so no records
    // come out.
    QStringList pieces = text.split(QString::fromLatin1(txtDataB::Separator), Qt::KeepEmptyParts, Qt::CaseSensitive);
    // what follows the last separator is not a record
    pieces.removeLast();
    std::vector<QuoteEntry> records;
    for (const QString &piece : std::as_const(pieces)) {
        const QStringList parts = piece.toLower().split(marker, Qt::KeepEmptyParts, Qt::CaseSensitive);
        // A piece needs an author before the first marker; any text after a second marker is
        // ignored.
        if (parts.size() < 2 || parts.at(0).isEmpty())
            continue;
        records.push_back({parts.at(0), parts.at(1)});
    }
    return records;
}

txtDataB::txtDataB(QString fileName)
    : m_fileName(std::move(fileName))
{
}

QString txtDataB::ReadQuotesFile() const
{
    QFile file(m_fileName);
    // opened read-only: a missing file stays missing
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return {};
    return qel::decodeText(file.readAll());
}

QStringList txtDataB::LoadQuoteAuthors()
{
    const auto records = parseQuotes(ReadQuotesFile());
    lngQuoteTotal = int(records.size());
    QStringList authors;
    for (const auto &record : records) {
        if (!authors.contains(record.Author, Qt::CaseSensitive))
            authors.append(record.Author);
    }
    return authors;
}

void txtDataB::LoadQuotesByAuthor(const QString &author)
{
    // Slot 0 holds an empty entry, so matching quotes start at index 1.
    arrQuotes.assign(1, QuoteEntry {});
    for (auto &record : parseQuotes(ReadQuotesFile())) {
        // Authors were lowercased while parsing, so an author name with capitals matches nothing.
        if (record.Author == author)
            arrQuotes.push_back(std::move(record));
    }
}

} // namespace translator
