/*
 * Splits the seed into lines and turns each line that is neither blank nor a comment into a
 * SeedEntry, stopping at the first malformed line with an error that gives its 1-based number.
 */
#include "tools/spanishdb/SpanishSeed.h"

#include <QStringList>

namespace qel::tools {

Result<std::vector<SeedEntry>> readSpanishSeed(const QString &text)
{
    std::vector<SeedEntry> entries;
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        // Removes the carriage return of CRLF line ends.
        if (line.endsWith(u'\r'))
            line.chop(1);
        // A # only marks a comment in the first column.
        if (line.trimmed().isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList fields = line.split(u'\t');
        const bool wellFormed
            = fields.size() == 2 && !fields.at(0).trimmed().isEmpty() && !fields.at(1).trimmed().isEmpty();
        if (!wellFormed)
            return VbError {
                ErrorNumber::DatabaseError, QStringLiteral("line %1: expected \"word<TAB>meaning\"").arg(i + 1)};
        // Fields are stored as written; trimming is used only to test whether a field is empty.
        entries.push_back({fields.at(0), fields.at(1)});
    }
    return entries;
}

} // namespace qel::tools
