/*
 * Creates the EngToMalay table and a case-insensitive index on Istilah, then inserts every seed
 * entry through one prepared statement, all inside the single transaction that fill opens with
 * BEGIN and ends with COMMIT. writeSpanDatabase hands fill to buildDatabaseFile and returns what
 * comes back: nothing on success, otherwise an error text.
 */
#include "tools/spanishdb/SpanDbWriter.h"

#include "tools/common/DatabaseFile.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace qel::tools {

namespace {

// AUTOINCREMENT: a deleted highest key is never handed out again, so a stale key cannot reach a new entry.
constexpr auto CreateTable = "CREATE TABLE EngToMalay (Id INTEGER PRIMARY KEY AUTOINCREMENT, Istilah TEXT, "
                             "IstilahDesc TEXT)";
// NOCASE lets SQLite answer case-insensitive lookups on Istilah from the index.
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
    // Entries are inserted in vector order, each binding word then meaning to the two placeholders
    // in turn.
    for (const SeedEntry &entry : entries) {
        insert.addBindValue(entry.word);
        insert.addBindValue(entry.meaning);
        // The first failing step stops fill and returns its error text, so COMMIT is not reached.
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
    return buildDatabaseFile(path, [&entries](QSqlDatabase &db) { return fill(db, entries); });
}

} // namespace qel::tools
