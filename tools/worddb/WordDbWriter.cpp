/*
 * Turns parsed dictionary entries into two lists of word rows and writes them into a new word
 * database. englishRows makes one row per entry, whose meaning meaningOf builds from posPrefix and
 * senseText. indonesianRows turns the senses around, so that each translation word collects lines
 * naming the English headwords it translates, and then sorts those words ignoring case.
 * writeWordDatabase creates the tables EngToIndo and IndoToEng, each with an index on its word
 * column, and inserts the rows in the order given with IDs counted from 1. Every statement after
 * the first failure is skipped, and that failure's text is returned.
 */
#include "tools/worddb/WordDbWriter.h"

#include "tools/common/DatabaseFile.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace qel::tools {

namespace {

QString senseText(const Sense &sense)
{
    // Translations are joined by ", ", then an em dash and the glosses joined by "; ". For example
    // {"rumah","gedung"} with {"a dwelling"} gives "rumah, gedung — a dwelling". With no
    // translations the text starts with " — ".
    QString text = sense.translations.join(QStringLiteral(", "));
    if (!sense.glosses.isEmpty())
        text += QStringLiteral(" \u2014 ") + sense.glosses.join(QStringLiteral("; "));
    return text;
}

QString posPrefix(const DictEntry &entry)
{
    // The trailing space lets the prefix sit directly before the sense text, as in "(n) rumah". An
    // empty part of speech gives no prefix.
    return entry.partOfSpeech.isEmpty() ? QString() : QStringLiteral("(%1) ").arg(entry.partOfSpeech);
}

QString meaningOf(const DictEntry &entry)
{
    // A single sense stays on one line. Several senses give the part of speech alone on the first
    // line, then "1. …", "2. …" joined by newlines. An entry with no senses gives just "(pos)", or
    // an empty string.
    if (entry.senses.size() == 1)
        return posPrefix(entry) + senseText(entry.senses.front());
    QStringList lines;
    if (!entry.partOfSpeech.isEmpty())
        lines.append(QStringLiteral("(%1)").arg(entry.partOfSpeech));
    int number = 1;
    for (const Sense &sense : entry.senses)
        lines.append(QStringLiteral("%1. %2").arg(number++).arg(senseText(sense)));
    return lines.join(u'\n');
}

bool caseInsensitiveLess(const WordRow &a, const WordRow &b)
{
    // Words equal apart from case are ordered case-sensitively, so "Apa" and "apa" always come out
    // in the same order.
    const int order = QString::compare(a.word, b.word, Qt::CaseInsensitive);
    return order != 0 ? order < 0 : a.word < b.word;
}

} // namespace

std::vector<WordRow> englishRows(const std::vector<DictEntry> &entries)
{
    std::vector<WordRow> rows;
    rows.reserve(entries.size());
    for (const DictEntry &entry : entries)
        rows.push_back({entry.headword, meaningOf(entry)});
    return rows;
}

std::vector<WordRow> indonesianRows(const std::vector<DictEntry> &entries)
{
    // Indonesian word -> lines "english (pos) — gloss", each line once, in dictionary order.
    QMap<QString, QStringList> backLinks;
    for (const DictEntry &entry : entries) {
        for (const Sense &sense : entry.senses) {
            // The line names the English headword, its part of speech and the glosses but not the
            // translations, because each translation word is the key it is filed under.
            QString line = entry.headword;
            if (!entry.partOfSpeech.isEmpty())
                line += QStringLiteral(" (%1)").arg(entry.partOfSpeech);
            if (!sense.glosses.isEmpty())
                line += QStringLiteral(" \u2014 ") + sense.glosses.join(QStringLiteral("; "));
            for (const QString &word : sense.translations) {
                // operator[] creates an empty list for a word seen for the first time. The
                // contains check drops identical lines, such as two senses of one headword with
                // the same part of speech and glosses.
                QStringList &lines = backLinks[word];
                if (!lines.contains(line))
                    lines.append(line);
            }
        }
    }
    std::vector<WordRow> rows;
    rows.reserve(backLinks.size());
    // QMap hands the words over in case-sensitive key order; the stable sort below then orders
    // them ignoring case.
    for (auto it = backLinks.cbegin(); it != backLinks.cend(); ++it)
        rows.push_back({it.key(), it.value().join(u'\n')});
    std::stable_sort(rows.begin(), rows.end(), caseInsensitiveLess);
    return rows;
}

std::optional<QString> writeWordDatabase(const QString &path, const std::vector<WordRow> &engToIndo,
                                         const std::vector<WordRow> &indoToEng)
{
    return buildDatabaseFile(path, [&](QSqlDatabase &db) -> std::optional<QString> {
        std::optional<QString> failure;
        QSqlQuery query(db);
        // Once failure is set, every later statement is skipped, COMMIT included, so the first
        // error text is the one returned.
        const auto run = [&query, &failure](const QString &sql) {
            if (!failure && !query.exec(sql))
                failure = query.lastError().text();
        };
        // With the journal off and BEGIN/COMMIT around everything, both tables and all their rows
        // go in as one transaction.
        run(QStringLiteral("PRAGMA journal_mode = OFF"));
        run(QStringLiteral("BEGIN"));
        for (const QString &table : {QStringLiteral("EngToIndo"), QStringLiteral("IndoToEng")}) {
            // COLLATE NOCASE makes comparisons on the word column, and its index, ignore ASCII
            // case.
            run(QStringLiteral("CREATE TABLE %1 (ID INTEGER PRIMARY KEY, Istilah TEXT COLLATE NOCASE NOT NULL, "
                               "IstilahDesc TEXT)")
                    .arg(table));
            run(QStringLiteral("CREATE INDEX ix_%1_Istilah ON %1(Istilah)").arg(table));
            const auto &rows = table == QStringLiteral("EngToIndo") ? engToIndo : indoToEng;
            QSqlQuery insert(db);
            // The insert is prepared once per table, and IDs restart at 1 for each table.
            insert.prepare(QStringLiteral("INSERT INTO %1 (ID, Istilah, IstilahDesc) VALUES (?, ?, ?)").arg(table));
            int id = 1;
            for (const WordRow &row : rows) {
                // A failure during table creation, or in an earlier insert, ends the loop before
                // any further row is bound.
                if (failure)
                    break;
                insert.addBindValue(id++);
                insert.addBindValue(row.word);
                insert.addBindValue(row.meaning);
                if (!insert.exec())
                    failure = insert.lastError().text();
            }
        }
        run(QStringLiteral("COMMIT"));
        return failure;
    });
}

} // namespace qel::tools
