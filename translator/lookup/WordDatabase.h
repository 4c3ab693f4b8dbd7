#pragma once

#include "platform/core/VbError.h"

#include <QString>

#include <memory>
#include <vector>

namespace qel {
class SqlConnection;
}

namespace translator {

// One entry of the word database: key, headword and meaning, each read as text with blanks trimmed.
struct WordEntry
{
    QString id;
    QString word;
    QString meaning;

    bool operator==(const WordEntry &) const = default;
};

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

    // Every entry whose headword is LIKE the pattern, ordered by headword (without regard to case), then key.
    [[nodiscard]] qel::Result<std::vector<WordEntry>> search(WordTable table, const QString &pattern) const;

private:
    std::unique_ptr<qel::SqlConnection> m_connection;
};

} // namespace translator
