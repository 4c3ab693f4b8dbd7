#pragma once

#include "platform/core/VbError.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace qel {
class SqlConnection;
}

namespace diveviveve {

// One stored entry. A field that holds no value reads as a null string (and a missing key as no key).
struct WordEntry
{
    std::optional<qint64> id;
    QString word;
    QString meaning;

    bool operator==(const WordEntry &) const = default;
};

// The word list in span.qel: table EngToMalay (Id, Istilah, IstilahDesc), read and written on one connection
// with autocommit, so an entry reported as written is on disk. Every value goes in as a bound parameter.
class WordStore final
{
public:
    ~WordStore();
    WordStore(const WordStore &) = delete;
    WordStore &operator=(const WordStore &) = delete;

    // Opens the existing database read-write; fails (and creates nothing) when the file is missing, is not a
    // database, or holds no readable EngToMalay table with the three fields.
    [[nodiscard]] static qel::Result<std::unique_ptr<WordStore>> open(const QString &path);

    // The entries whose word contains filter ("%" and "_" keep their pattern meaning), or all entries for an
    // empty filter, ordered by word without regard to case, then by key.
    [[nodiscard]] qel::Result<std::vector<WordEntry>> list(const QString &filter) const;
    // Adds an entry exactly as given; returns the key the database gave it.
    [[nodiscard]] qel::Result<qint64> insert(const QString &word, const QString &meaning);
    // Changes the entry with key id; fails when no entry has that key.
    [[nodiscard]] qel::Status update(qint64 id, const QString &word, const QString &meaning);
    // Deletes the entry with key id; a key that is already gone is not an error.
    [[nodiscard]] qel::Status remove(qint64 id);

    const QString &path() const;

private:
    explicit WordStore(std::unique_ptr<qel::SqlConnection> connection);

    std::unique_ptr<qel::SqlConnection> m_connection;
};

} // namespace diveviveve
