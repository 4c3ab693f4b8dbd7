#pragma once

#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <map>

namespace diveviveve::testing {

// One stored row as a separate reader sees it.
struct StoredRow
{
    QVariant word;
    QVariant meaning;

    bool operator==(const StoredRow &) const = default;
};

using StoredRows = std::map<qint64, StoredRow>;

// A span.qel built in a temporary folder from an SQL fixture in tests/fixtures/ (one statement per line,
// "--" comment lines). Every other access goes through a connection of its own, as a second program would.
class TempWordList
{
public:
    explicit TempWordList(const QString &fixture = QStringLiteral("span-quotes-wildcards-nulls.sql"));

    bool isValid() const { return m_error.isEmpty(); }
    const QString &error() const { return m_error; }
    QString path() const;
    QString folder() const { return m_dir.path(); }

    // Runs one statement on a fresh connection; returns the driver's error text, empty on success.
    QString exec(const QString &statement) const;
    // Every row, read on a fresh connection.
    StoredRows rows() const;

private:
    QTemporaryDir m_dir;
    QString m_error;
};

QString fixturePath(const QString &name);
// The built suite folder.
QString suiteFolder();

} // namespace diveviveve::testing
