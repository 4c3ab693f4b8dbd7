/*
 * Picks a playable word from the word list. It counts the rows, then draws random row offsets in
 * WordId order up to MaxDraws times. If no draw yields a playable word, it scans the table for the
 * first playable one. A failed open, a failed count or an empty table gives nothing.
 */
#include "translator/learning/mdlWordSelect.h"

#include "platform/data/SqlConnection.h"
#include "translator/services/LearningServices.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <cmath>

namespace translator {

namespace {

// The number of random draws before falling back to the ordered scan.
constexpr int MaxDraws = 20;

} // namespace

std::optional<QString> playableWord(const QString &stored)
{
    // Compiled once, on the first call.
    static const QRegularExpression letters(QStringLiteral("^[A-Z]{1,15}$"));
    const QString word = stored.trimmed().toUpper();
    if (!letters.match(word).hasMatch())
        return std::nullopt;
    return word;
}

std::optional<PickedWord> SelectRandomWord(const QString &path, RandomSource &random)
{
    auto connection = qel::SqlConnection::open(path, qel::OpenMode::ReadOnly);
    if (!connection)
        return std::nullopt;
    const QSqlDatabase db = (*connection)->database();

    QSqlQuery count(db);
    if (!count.exec(QStringLiteral("SELECT count(*) FROM tblWordList")) || !count.next())
        return std::nullopt;
    const qint64 rows = count.value(0).toLongLong();
    if (rows <= 0)
        return std::nullopt;

    QSqlQuery pick(db);
    pick.prepare(QStringLiteral("SELECT WordId, Word FROM tblWordList ORDER BY WordId LIMIT 1 OFFSET ?"));
    for (int draw = 0; draw < MaxDraws; ++draw) {
        // The offset is floor(rows × r), capped at rows - 1: with 10 rows, r = 0.37 gives row 3,
        // and r = 1.0 would give 10, which is capped to 9.
        const double r = std::clamp(random.next(), 0.0, 1.0);
        const qint64 offset = std::min(rows - 1, qint64(std::floor(double(rows) * r)));
        pick.bindValue(0, offset);
        // A failed query still uses up one draw.
        if (!pick.exec() || !pick.next())
            continue;
        if (const auto word = playableWord(pick.value(1).toString()))
            return PickedWord {pick.value(0).toLongLong(), *word};
    }

    QSqlQuery scan(db);
    if (!scan.exec(QStringLiteral("SELECT WordId, Word FROM tblWordList ORDER BY WordId")))
        return std::nullopt;
    while (scan.next()) {
        if (const auto word = playableWord(scan.value(1).toString()))
            return PickedWord {scan.value(0).toLongLong(), *word};
    }
    return std::nullopt;
}

} // namespace translator
