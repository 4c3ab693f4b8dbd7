/*
 * Builds a span.qel in a temporary folder by running an SQL fixture line by line, then reads or
 * changes it later through connections opened only for that call. withConnection gives each call a
 * uniquely named QSqlDatabase that is closed and removed afterwards, so these reads never share
 * the tested code's connection. m_error starts as a failure text and is cleared only once the
 * fixture has run through.
 */
#include "tests/dictionary/TempWordList.h"

#include <QAtomicInt>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace diveviveve::testing {

namespace {

// Runs work on a connection of its own to the file, closed and removed afterwards.
template <typename Work> void withConnection(const QString &path, Work work)
{
    // The counter makes each connection name unique, because addDatabase with a name already in
    // use replaces that connection.
    static QAtomicInt counter;
    const QString name = QStringLiteral("temp-word-list-%1").arg(counter.fetchAndAddRelaxed(1));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        // When the file cannot be opened, the work is skipped and the caller's preset error stays
        // in place.
        if (db.open())
            work(db);
        db.close();
    }
    // The QSqlDatabase copy has already left scope, so no handle is still held when the connection
    // is removed.
    QSqlDatabase::removeDatabase(name);
}

QString folderFromEnvironment(const char *variable, const char *builtIn)
{
    const QString folder = qEnvironmentVariable(variable);
    // An unset or empty variable falls back to the folder compiled into the build.
    return folder.isEmpty() ? QString::fromUtf8(builtIn) : folder;
}

} // namespace

QString fixturePath(const QString &name)
{
    return folderFromEnvironment("QEL_SOURCE_DIR", QEL_DEFAULT_SOURCE_DIR) + QStringLiteral("/tests/fixtures/") + name;
}

QString suiteFolder()
{
    return folderFromEnvironment("QEL_SUITE_DIR", QEL_DEFAULT_SUITE_DIR);
}

TempWordList::TempWordList(const QString &fixture)
{
    QFile file(fixturePath(fixture));
    if (!m_dir.isValid() || !file.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("cannot read the fixture %1").arg(file.fileName());
        return;
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    // This is preset so that a connection that never opens still leaves the list invalid. It is
    // cleared only once the file is open.
    m_error = QStringLiteral("cannot create %1").arg(path());
    // one connection and one transaction: the fixture is written to disk once
    withConnection(path(), [&](QSqlDatabase &db) {
        m_error.clear();
        QSqlQuery query(db);
        db.transaction();
        for (const QString &line : lines) {
            // Only lines that start with -- in the first column count as comments. Every other
            // non-blank line must be one whole statement.
            if (line.trimmed().isEmpty() || line.startsWith(QStringLiteral("--")))
                continue;
            // The first failing statement keeps the driver's text as the error and rolls back the
            // whole fixture.
            if (!query.exec(line)) {
                m_error = query.lastError().text();
                db.rollback();
                return;
            }
        }
        db.commit();
    });
}

QString TempWordList::path() const
{
    return m_dir.filePath(QStringLiteral("span.qel"));
}

QString TempWordList::exec(const QString &statement) const
{
    QString error = QStringLiteral("cannot open %1").arg(path());
    withConnection(path(), [&](QSqlDatabase &db) {
        QSqlQuery query(db);
        error = query.exec(statement) ? QString() : query.lastError().text();
    });
    return error;
}

StoredRows TempWordList::rows() const
{
    StoredRows rows;
    withConnection(path(), [&](QSqlDatabase &db) {
        QSqlQuery query(db);
        // A failing query, as after DROP TABLE, yields an empty map without reporting any error.
        query.exec(QStringLiteral("SELECT Id, Istilah, IstilahDesc FROM EngToMalay"));
        while (query.next())
            rows[query.value(0).toLongLong()] = {query.value(1), query.value(2)};
    });
    return rows;
}

} // namespace diveviveve::testing
