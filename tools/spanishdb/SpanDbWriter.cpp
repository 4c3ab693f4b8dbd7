#include "tools/spanishdb/SpanDbWriter.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace qel::tools {

namespace {

constexpr auto ConnectionName = "spanishdb-writer";

// AUTOINCREMENT: a deleted highest key is never handed out again, so a stale key cannot reach a new entry.
constexpr auto CreateTable = "CREATE TABLE EngToMalay (Id INTEGER PRIMARY KEY AUTOINCREMENT, Istilah TEXT, "
                             "IstilahDesc TEXT)";
constexpr auto CreateIndex = "CREATE INDEX ix_istilah ON EngToMalay(Istilah COLLATE NOCASE)";
constexpr auto InsertEntry = "INSERT INTO EngToMalay (Istilah, IstilahDesc) VALUES (?, ?)";

std::optional<QString> fill(QSqlDatabase &db, const std::vector<SeedEntry> &entries)
{
    QSqlQuery query(db);
    for (const char *statement : {"BEGIN", CreateTable, CreateIndex}) {
        if (!query.exec(QString::fromLatin1(statement)))
            return query.lastError().text();
    }
    QSqlQuery insert(db);
    if (!insert.prepare(QString::fromLatin1(InsertEntry)))
        return insert.lastError().text();
    for (const SeedEntry &entry : entries) {
        insert.addBindValue(entry.word);
        insert.addBindValue(entry.meaning);
        if (!insert.exec())
            return insert.lastError().text();
    }
    if (!query.exec(QStringLiteral("COMMIT")))
        return query.lastError().text();
    return std::nullopt;
}

} // namespace

std::optional<QString> writeSpanDatabase(const QString &path, const std::vector<SeedEntry> &entries)
{
    const QString temporary = path + QStringLiteral(".part");
    QFile::remove(temporary);
    std::optional<QString> failure;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QString::fromLatin1(ConnectionName));
        db.setDatabaseName(temporary);
        if (db.open())
            failure = fill(db, entries);
        else
            failure = db.lastError().text();
        db.close();
    }
    QSqlDatabase::removeDatabase(QString::fromLatin1(ConnectionName));
    if (failure) {
        QFile::remove(temporary);
        return failure;
    }
    QFile::remove(path);
    if (!QFile::rename(temporary, path))
        return QStringLiteral("cannot move %1 into place").arg(temporary);
    return std::nullopt;
}

} // namespace qel::tools
