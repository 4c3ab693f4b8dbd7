#pragma once

#include <QString>

namespace diveviveve {

// The text with every single quote doubled, as an SQL string literal holds it. Kept for callers that must
// write a literal; the program's own statements take every value as a bound parameter instead.
QString QuoteSql(const QString &text);

} // namespace diveviveve
