/*
 * Builds an SQLite file under a temporary name beside the target and lets the caller fill it
 * through a named connection. The file replaces the target only when filling succeeded; on any
 * failure the temporary file is removed and the error text returned.
 */
#include "tools/common/DatabaseFile.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>

#include <cstdio>

namespace qel::tools {

std::optional<QString> buildDatabaseFile(
    const QString &path, const std::function<std::optional<QString>(QSqlDatabase &)> &fill)
{
    const QString temporary = path + QStringLiteral(".part");
    const QString connection = QStringLiteral("qel-database-builder");
    // Clears any leftover .part file from an earlier failed run, so filling starts from an empty
    // database.
    QFile::remove(temporary);
    std::optional<QString> failure;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(temporary);
        if (db.open())
            failure = fill(db);
        else
            failure = db.lastError().text();
        // The connection is closed and its QSqlDatabase object leaves scope before removeDatabase,
        // as Qt requires for removing a connection.
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    if (failure) {
        QFile::remove(temporary);
        return failure;
    }
    // rename(2) replaces the old file in one step, so a reader never meets a half-built database
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(temporary);
        return QStringLiteral("cannot move %1 into place").arg(temporary);
    }
    return std::nullopt;
}

} // namespace qel::tools
