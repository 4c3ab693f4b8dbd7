#pragma once

#include <QString>

#include <functional>
#include <optional>

class QSqlDatabase;

namespace qel::tools {

// Fills a new SQLite database and puts it at path only when the filling succeeded, replacing what was there;
// until then path keeps what it held. fill gets an open connection to a temporary file beside path and answers
// an error text, or nothing when it succeeded.
std::optional<QString> buildDatabaseFile(
    const QString &path, const std::function<std::optional<QString>(QSqlDatabase &)> &fill);

} // namespace qel::tools
