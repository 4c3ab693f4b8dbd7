/*
 * Reads and writes the EngToMalay word table through one SqlConnection that each WordStore owns.
 * open checks, in turn, that the file opens read-write, that the table exists, and that a zero-row
 * select of the three fields runs. Only after all three succeed does it wrap the connection. Each
 * operation prepares a fresh QSqlQuery on that connection and binds values by position. failure
 * turns any Qt SQL error into a VbError.
 */
#include "dictionary/WordStore.h"

#include "platform/data/SqlConnection.h"

#include <QSqlError>
#include <QSqlQuery>

using namespace qel;

namespace diveviveve {

namespace {

constexpr auto TableName = "EngToMalay";

// Ties between words that differ only in case, or are equal, fall back to Id, so the order is
// fixed.
constexpr auto SelectAll = "SELECT Id, Istilah, IstilahDesc FROM EngToMalay ORDER BY Istilah COLLATE NOCASE, Id";
constexpr auto SelectLike = "SELECT Id, Istilah, IstilahDesc FROM EngToMalay WHERE Istilah LIKE ? "
                            "ORDER BY Istilah COLLATE NOCASE, Id";
// Running it with LIMIT 0 returns no rows but still fails if the table or any of the three fields
// is missing.
constexpr auto ProbeFields = "SELECT Id, Istilah, IstilahDesc FROM EngToMalay LIMIT 0";
constexpr auto InsertEntry = "INSERT INTO EngToMalay (Istilah, IstilahDesc) VALUES (?, ?)";
constexpr auto UpdateEntry = "UPDATE EngToMalay SET Istilah = ?, IstilahDesc = ? WHERE Id = ?";
constexpr auto DeleteEntry = "DELETE FROM EngToMalay WHERE Id = ?";

QString sql(const char *text)
{
    return QString::fromLatin1(text);
}

VbError failure(const QSqlQuery &query)
{
    const QSqlError error = query.lastError();
    // The driver's own message is preferred, and Qt's general text is used when that is empty.
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return {ErrorNumber::DatabaseError, text};
}

// Text of a field, with a field that holds no value read as a null string.
QString textOf(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

std::optional<qint64> keyOf(const QVariant &value)
{
    bool ok = false;
    const qint64 key = value.toLongLong(&ok);
    // Null is checked separately, so a field with no value gives no key whatever the conversion
    // reports.
    if (value.isNull() || !ok)
        return std::nullopt;
    return key;
}

} // namespace

WordStore::WordStore(std::unique_ptr<SqlConnection> connection)
    : m_connection(std::move(connection))
{
}

WordStore::~WordStore() = default;

Result<std::unique_ptr<WordStore>> WordStore::open(const QString &path)
{
    auto connection = SqlConnection::open(path, OpenMode::ReadWrite);
    if (!connection)
        return connection.error();
    // A Status that holds a value means the table check failed.
    if (const Status missing = (*connection)->checkTable(sql(TableName)))
        return *missing;
    QSqlQuery probe((*connection)->database());
    if (!probe.exec(sql(ProbeFields)))
        return failure(probe);
    return std::unique_ptr<WordStore>(new WordStore(std::move(*connection)));
}

const QString &WordStore::path() const
{
    return m_connection->path();
}

Result<std::vector<WordEntry>> WordStore::list(const QString &filter) const
{
    QSqlQuery query(m_connection->database());
    // Rows are read once in order, so the query need not be able to scroll back.
    query.setForwardOnly(true);
    if (!query.prepare(sql(filter.isEmpty() ? SelectAll : SelectLike)))
        return failure(query);
    if (!filter.isEmpty())
        query.addBindValue(QStringLiteral("%") + filter + QStringLiteral("%"));
    if (!query.exec())
        return failure(query);
    std::vector<WordEntry> entries;
    while (query.next())
        entries.push_back({keyOf(query.value(0)), textOf(query.value(1)), textOf(query.value(2))});
    // next() returns false both at the end and on an error, and the last error tells the two
    // apart.
    if (query.lastError().isValid())
        return failure(query);
    return entries;
}

Result<qint64> WordStore::insert(const QString &word, const QString &meaning)
{
    QSqlQuery query(m_connection->database());
    if (!query.prepare(sql(InsertEntry)))
        return failure(query);
    query.addBindValue(word);
    query.addBindValue(meaning);
    if (!query.exec())
        return failure(query);
    const std::optional<qint64> key = keyOf(query.lastInsertId());
    // The row has already been inserted when this error is returned.
    if (!key)
        return VbError {ErrorNumber::DatabaseError, QStringLiteral("The database gave the new entry no key.")};
    return *key;
}

Status WordStore::update(qint64 id, const QString &word, const QString &meaning)
{
    QSqlQuery query(m_connection->database());
    if (!query.prepare(sql(UpdateEntry)))
        return failure(query);
    query.addBindValue(word);
    query.addBindValue(meaning);
    // Bind order follows the placeholders: word, meaning, then id.
    query.addBindValue(id);
    if (!query.exec())
        return failure(query);
    // No affected row means no entry has that id, which is reported even though the statement ran.
    if (query.numRowsAffected() == 0)
        return VbError {ErrorNumber::DatabaseError,
            QStringLiteral("The entry is no longer in the word list; it may have been deleted.")};
    return std::nullopt;
}

Status WordStore::remove(qint64 id)
{
    QSqlQuery query(m_connection->database());
    if (!query.prepare(sql(DeleteEntry)))
        return failure(query);
    query.addBindValue(id);
    if (!query.exec())
        return failure(query);
    // The affected row count is not checked, so deleting a missing id succeeds.
    return std::nullopt;
}

} // namespace diveviveve
