/*
 * Opens an existing SQLite file through Qt's SQL module under a connection name that is unique to
 * each SqlConnection, and answers table checks with bound-parameter queries. open checks the file
 * on disk, registers a QSQLITE connection, opens it, and runs one probe read before handing the
 * object out. database() looks the registered connection up by name without reopening it. The
 * destructor closes the connection and removes the registration.
 */
#include "platform/data/SqlConnection.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace qel {

namespace {

QString nextConnectionName()
{
    // The function-local atomic counter gives each call a distinct name ("qel-sql-0", then
    // "qel-sql-1"), even across threads; Qt keys its connection registry by this name.
    static QAtomicInt counter;
    return QStringLiteral("qel-sql-%1").arg(counter.fetchAndAddRelaxed(1));
}

VbError databaseError(const QString &description)
{
    return {ErrorNumber::DatabaseError, description};
}

} // namespace

SqlConnection::SqlConnection(QString connectionName, QString path)
    : m_connectionName(std::move(connectionName))
    , m_path(std::move(path))
{
}

SqlConnection::~SqlConnection()
{
    {
        // The handle lives in its own block so that it is destroyed before removeDatabase runs,
        // which expects no copy of the connection to still be held.
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

Result<std::unique_ptr<SqlConnection>> SqlConnection::open(const QString &path, OpenMode mode)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return VbError {ErrorNumber::FileNotFound, QStringLiteral("Could not find file '%1'.").arg(path)};
    if (!info.isReadable())
        return VbError {ErrorNumber::PermissionDenied, QStringLiteral("Could not read file '%1'.").arg(path)};

    const QString name = nextConnectionName();
    // The object is built before addDatabase, so every early return below runs the destructor and
    // removes the registered name again.
    std::unique_ptr<SqlConnection> connection(new SqlConnection(name, info.absoluteFilePath()));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(info.absoluteFilePath());
    // Never create the file: read-only, or read-write on an existing file only.
    db.setConnectOptions(mode == OpenMode::ReadOnly ? QStringLiteral("QSQLITE_OPEN_READONLY")
                                                    : QStringLiteral("QSQLITE_BUSY_TIMEOUT=2000"));
    if (!db.open())
        return databaseError(db.lastError().text());

    // SQLite opens any file lazily; the first read tells whether it is a database at all.
    QSqlQuery probe(db);
    // This read fails for a file that is not an SQLite database; the driver's own message is
    // preferred when it has one, otherwise Qt's general error text is used.
    if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")))
        return databaseError(probe.lastError().databaseText().isEmpty() ? probe.lastError().text()
                                                                       : probe.lastError().databaseText());
    return connection;
}

QSqlDatabase SqlConnection::database() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

Status SqlConnection::checkTable(const QString &table) const
{
    QSqlQuery query(database());
    query.prepare(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?"));
    query.addBindValue(table);
    // A failed exec and a missing result row are both reported through the query's last error.
    if (!query.exec() || !query.next())
        return databaseError(query.lastError().text());
    // count(*) is 0 when no table of that exact name exists, so a missing table is an error, not
    // an empty result.
    if (query.value(0).toInt() == 0)
        return databaseError(QStringLiteral("The table '%1' could not be found.").arg(table));
    return std::nullopt;
}

} // namespace qel
