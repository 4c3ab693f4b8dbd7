#pragma once

#include "platform/core/VbError.h"
#include "translator/lookup/WordRows.h"

#include <QString>

#include <array>
#include <memory>
#include <optional>

class QSqlQuery;

namespace qel {
class SqlConnection;
}

namespace translator {

enum class WordTable { EngToIndo, IndoToEng };
enum class LookupMethod { AnyWordPart, Identity };

// The LIKE pattern of a lookup: the word anywhere in the headword, or the headword itself.
// "%" and "_" typed in the word keep their wildcard meaning.
QString lookupPattern(const QString &word, LookupMethod method);

// The word database "qeldata.qel", opened read-only for the whole run.
class WordDatabase
{
public:
    WordDatabase();
    ~WordDatabase();

    // Opens the existing database file; fails when it is missing, unreadable or lacks a table.
    [[nodiscard]] qel::Status ConnectDatabase(const QString &path);
    bool isOpen() const { return m_connection != nullptr; }
    // The open file's path; empty while none is open.
    QString path() const;

    // Every entry whose headword is LIKE the pattern, ordered by headword (without regard to case), then key,
    // each value read as text with blanks trimmed (a null value as empty text).
    [[nodiscard]] qel::Result<WordRows> search(WordTable table, const QString &pattern);

private:
    std::unique_ptr<qel::SqlConnection> m_connection;
    // each table's query, prepared on its first lookup and run again with each pattern
    std::array<std::unique_ptr<QSqlQuery>, 2> m_queries;
};

} // namespace translator
