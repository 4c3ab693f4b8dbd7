/*
 * Doubles every single quote so the text can sit inside an SQL string literal, e.g. it's becomes
 * it''s.
 */
#include "dictionary/Module1.h"

namespace diveviveve {

QString QuoteSql(const QString &text)
{
    QString quoted = text;
    quoted.replace(u'\'', QStringLiteral("''"));
    return quoted;
}

} // namespace diveviveve
