#include "translator/learning/txtDataB.h"

#include "platform/core/TextCodec.h"

#include <QFile>
#include <QSet>

namespace translator {

std::vector<QuoteEntry> parseQuotes(const QString &text)
{
    const QString marker = QString::fromLatin1(txtDataB::Marker);
    const QString separator = QString::fromLatin1(txtDataB::Separator);
    std::vector<QuoteEntry> records;
    // a record is the text before each separator; what follows the last separator is not a record
    for (qsizetype from = 0, at = 0; (at = text.indexOf(separator, from, Qt::CaseSensitive)) >= 0;
         from = at + separator.size()) {
        const QString piece = text.mid(from, at - from);
        const QStringList parts = piece.toLower().split(marker, Qt::KeepEmptyParts, Qt::CaseSensitive);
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
    // a set of the names already listed keeps this linear in the number of records
    QStringList authors;
    QSet<QString> listed;
    for (const auto &record : records) {
        if (!listed.contains(record.Author)) {
            listed.insert(record.Author);
            authors.append(record.Author);
        }
    }
    return authors;
}

void txtDataB::LoadQuotesByAuthor(const QString &author)
{
    arrQuotes.assign(1, QuoteEntry {});
    for (auto &record : parseQuotes(ReadQuotesFile())) {
        if (record.Author == author)
            arrQuotes.push_back(std::move(record));
    }
}

} // namespace translator
