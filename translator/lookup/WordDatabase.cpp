#include "translator/lookup/WordDatabase.h"

#include "platform/core/VbText.h"
#include "platform/data/SqlConnection.h"

#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <charconv>
#include <iterator>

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

qel::VbError databaseError(const QSqlError &error)
{
    return {qel::ErrorNumber::DatabaseError, providerText(error)};
}

// Room for the text of one value that the driver does not give as a string.
struct FieldRoom
{
    std::array<char16_t, 24> digits {};
    QString other;
};

// The value as text with blanks trimmed, copied nowhere where it can be helped: a string is seen where it lies, a
// whole number (the key) is written out in the room's digits; a null value is empty text. The text lives as long
// as the value and the room.
QStringView fieldText(const QVariant &value, FieldRoom &room)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return qel::TrimmedView(*static_cast<const QString *>(value.constData()));
    case QMetaType::LongLong: {
        char digits[24];
        const char *end = std::to_chars(std::begin(digits), std::end(digits), value.toLongLong()).ptr;
        std::copy(std::cbegin(digits), end, room.digits.begin());
        return QStringView(room.digits.data(), end - digits);
    }
    default:
        if (value.isNull())
            return {};
        room.other = value.toString();
        return qel::TrimmedView(room.other);
    }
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
    // the queries belong to the connection they were prepared on
    for (auto &query : m_queries)
        query.reset();
    m_connection = std::move(*connection);
    return std::nullopt;
}

QString WordDatabase::path() const
{
    return m_connection ? m_connection->path() : QString();
}

qel::Result<WordRows> WordDatabase::search(WordTable table, const QString &pattern)
{
    if (!m_connection)
        return qel::VbError {qel::ErrorNumber::DatabaseError, QStringLiteral("The word database is not open.")};
    std::unique_ptr<QSqlQuery> &query = m_queries[table == WordTable::EngToIndo ? 0 : 1];
    if (!query) {
        auto prepared = std::make_unique<QSqlQuery>(m_connection->database());
        // one pass over the rows: the driver keeps no copy of the rows already read
        prepared->setForwardOnly(true);
        // the table name comes from the enum, the pattern only ever as a bound value
        if (!prepared->prepare(
                QStringLiteral("SELECT ID, Istilah, IstilahDesc FROM %1 WHERE Istilah LIKE ? ORDER BY Istilah, ID")
                    .arg(tableName(table))))
            return databaseError(prepared->lastError());
        query = std::move(prepared);
    }
    query->bindValue(0, pattern);
    if (!query->exec())
        return databaseError(query->lastError());
    WordRows rows;
    FieldRoom rooms[3];
    while (query->next()) {
        const QVariant id = query->value(0);
        const QVariant word = query->value(1);
        const QVariant meaning = query->value(2);
        rows.append(fieldText(id, rooms[0]), fieldText(word, rooms[1]), fieldText(meaning, rooms[2]));
    }
    // a damaged page ends the rows early: that is a failure, not a shorter result
    const QSqlError failure = query->lastError();
    // done with the statement: its read of the file ends here
    query->finish();
    if (failure.isValid())
        return databaseError(failure);
    return rows;
}

} // namespace translator
