#pragma once

#include "platform/core/VbError.h"

#include <QSqlDatabase>
#include <QString>

#include <memory>

namespace qel {

enum class OpenMode { ReadOnly, ReadWrite };

// One open SQLite database file. Opening never creates a missing file; every value from a user goes in
// as a bound parameter of a prepared query, never as SQL text.
class SqlConnection final
{
public:
    ~SqlConnection();
    SqlConnection(const SqlConnection &) = delete;
    SqlConnection &operator=(const SqlConnection &) = delete;

    // Opens the existing file at path. Fails with a readable description when the file is missing,
    // cannot be opened or is not an SQLite database.
    [[nodiscard]] static Result<std::unique_ptr<SqlConnection>> open(const QString &path, OpenMode mode);

    QSqlDatabase database() const;
    const QString &path() const { return m_path; }

    // Fails when the table is missing or unreadable.
    [[nodiscard]] Status checkTable(const QString &table) const;

private:
    SqlConnection(QString connectionName, QString path);

    QString m_connectionName;
    QString m_path;
};

} // namespace qel
