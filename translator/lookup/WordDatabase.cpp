#include "translator/lookup/WordDatabase.h"

#include "platform/core/VbText.h"
#include "platform/data/SqlConnection.h"

#include <QSqlError>
#include <QSqlQuery>

namespace translator {

namespace {

QString tableName(WordTable table)
{
    return table == WordTable::EngToIndo ? QStringLiteral("EngToIndo") : QStringLiteral("IndoToEng");
}

// the provider's own words for what went wrong
QString providerText(const QSqlError &error)
{
    return error.databaseText().isEmpty() ? error.text() : error.databaseText();
}

QString fieldText(const QSqlQuery &query, int field)
{
    const QVariant value = query.value(field);
    return value.isNull() ? QString() : qel::Trim(value.toString());
}

} // namespace

QString lookupPattern(const QString &word, LookupMethod method)
{
    return method == LookupMethod::AnyWordPart ? u'%' + word + u'%' : word;
}

WordDatabase::WordDatabase() = default;
WordDatabase::~WordDatabase() = default;

qel::Status WordDatabase::ConnectDatabase(const QString &path)
{
    auto connection = qel::SqlConnection::open(path, qel::OpenMode::ReadOnly);
    if (!connection)
        return connection.error();
    for (const WordTable table : {WordTable::EngToIndo, WordTable::IndoToEng}) {
        if (const auto missing = (*connection)->checkTable(tableName(table)))
            return missing;
    }
    m_connection = std::move(*connection);
    return std::nullopt;
}

QString WordDatabase::path() const
{
    return m_connection ? m_connection->path() : QString();
}

qel::Result<std::vector<WordEntry>> WordDatabase::search(WordTable table, const QString &pattern) const
{
    if (!m_connection)
        return qel::VbError {qel::ErrorNumber::DatabaseError, QStringLiteral("The word database is not open.")};
    QSqlQuery query(m_connection->database());
    query.setForwardOnly(true);
    // the table name comes from the enum, the pattern only ever as a bound value
    query.prepare(QStringLiteral("SELECT ID, Istilah, IstilahDesc FROM %1 WHERE Istilah LIKE ? ORDER BY Istilah, ID")
                      .arg(tableName(table)));
    query.addBindValue(pattern);
    if (!query.exec())
        return qel::VbError {qel::ErrorNumber::DatabaseError, providerText(query.lastError())};
    std::vector<WordEntry> entries;
    while (query.next())
        entries.push_back({fieldText(query, 0), fieldText(query, 1), fieldText(query, 2)});
    // a damaged page ends the rows early: that is a failure, not a shorter result
    if (query.lastError().isValid())
        return qel::VbError {qel::ErrorNumber::DatabaseError, providerText(query.lastError())};
    return entries;
}

} // namespace translator
