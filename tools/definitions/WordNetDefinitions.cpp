/*
 * Collects WordNet data-file lines into headword entries, each holding glosses grouped by part of
 * speech, then optionally reorders each part's senses by that part's index file, and renders the
 * entries as text lines for each letter. read must run before readIndex for a part, because
 * readIndex only reorders senses already present and skips headwords it does not know. letterLines
 * walks the map in key order, so its output is sorted by lower-cased headword. writeLetterFiles
 * writes one file for each letter from a to z, each through QSaveFile.
 */
#include "tools/definitions/WordNetDefinitions.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <algorithm>

namespace tools {

namespace {

// WordNet's synset types: n, v, a and s (satellite adjective), r (adverb).
int partOf(const QString &type)
{
    // Any other type gives -1, which makes read skip the line.
    if (type == QLatin1String("n"))
        return WordNetDefinitions::Noun;
    if (type == QLatin1String("v"))
        return WordNetDefinitions::Verb;
    if (type == QLatin1String("a") || type == QLatin1String("s"))
        return WordNetDefinitions::Adjective;
    if (type == QLatin1String("r"))
        return WordNetDefinitions::Adverb;
    return -1;
}

// Adverb and any other value fall to the default note.
const char *partNote(int part)
{
    switch (part) {
    case WordNetDefinitions::Noun:
        return "(n.)";
    case WordNetDefinitions::Verb:
        return "(v.)";
    case WordNetDefinitions::Adjective:
        return "(adj.)";
    default:
        return "(adv.)";
    }
}

// "ready_to_hand(p)" -> "ready to hand": adjective position markers go, underscores become blanks.
QString lemma(QString word)
{
    if (word.endsWith(u')')) {
        const qsizetype open = word.lastIndexOf(u'(');
        // A parenthesis at index 0 leaves the word whole; in "ready_to_hand(p)" it stands at 13,
        // leaving "ready_to_hand".
        if (open > 0)
            word.truncate(open);
    }
    return word.replace(u'_', u' ');
}

} // namespace

void WordNetDefinitions::read(QIODevice &data)
{
    while (!data.atEnd()) {
        const QString line = QString::fromLatin1(data.readLine()).trimmed();
        // Data lines start with their numeric offset; anything else is skipped.
        if (line.isEmpty() || !line.at(0).isDigit())
            continue; // the licence lines start with blanks
        const qsizetype bar = line.indexOf(QLatin1String(" | "));
        if (bar < 0)
            continue;
        // The gloss is everything after the first " | ", trimmed.
        const QString gloss = line.mid(bar + 3).trimmed();
        // Fields used: 0 is the offset, 2 the synset type, 3 the word count and 4, 6, 8, ... the
        // words.
        const QStringList fields = line.left(bar).split(u' ', Qt::SkipEmptyParts);
        if (fields.size() < 4)
            continue;
        const int part = partOf(fields.at(2));
        bool ok = false;
        // The word count is read as hexadecimal, so "0a" means 10 words.
        const int count = fields.at(3).toInt(&ok, 16);
        bool offsetOk = false;
        const qint64 offset = fields.at(0).toLongLong(&offsetOk);
        // Each word i is read at 4 + 2i, so 2 words need at least 8 fields; bad offsets, types or
        // counts drop the whole line.
        if (part < 0 || !ok || !offsetOk || fields.size() < 4 + 2 * count)
            continue;
        for (int i = 0; i < count; ++i) {
            const QString word = lemma(fields.at(4 + 2 * i));
            if (word.isEmpty())
                continue;
            // Keys are lower-cased so spellings that differ only in case share one entry, whose
            // headword keeps the first spelling seen.
            HeadwordSenses &entry = m_entries[word.toLower()];
            if (entry.headword.isEmpty())
                entry.headword = word;
            // Every word of a synset gets a sense with the same offset and gloss.
            entry.sensesByPart[part].push_back({offset, gloss});
        }
    }
}

bool WordNetDefinitions::readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    read(file);
    return true;
}

void WordNetDefinitions::readIndex(QIODevice &index, Part part)
{
    // "lemma pos synset_cnt p_cnt [ptr_symbol...] sense_cnt tagsense_cnt synset_offset..." with the offsets last,
    // in sense order
    while (!index.atEnd()) {
        const QString line = QString::fromLatin1(index.readLine());
        if (line.isEmpty() || line.at(0).isSpace())
            continue; // the licence lines start with blanks
        const QStringList fields = line.trimmed().split(u' ', Qt::SkipEmptyParts);
        if (fields.size() < 4)
            continue;
        bool ok = false;
        const int synsets = fields.at(2).toInt(&ok);
        // The last synsets fields are read as offsets, so the line must have at least 4 + synsets
        // fields.
        if (!ok || synsets <= 0 || fields.size() < 4 + synsets)
            continue;
        // The index's lemma goes through the same lemma() and lower-casing as read, so its key
        // matches the data's keys.
        const auto entry = m_entries.find(lemma(fields.at(0)).toLower());
        if (entry == m_entries.end())
            continue;
        const auto senses = entry->second.sensesByPart.find(part);
        if (senses == entry->second.sensesByPart.end())
            continue;
        std::vector<qint64> order;
        for (qsizetype i = fields.size() - synsets; i < fields.size(); ++i)
            order.push_back(fields.at(i).toLongLong());
        // a sense the index does not name keeps its place after those it names
        const auto rank = [&order](const Sense &sense) {
            const auto at = std::find(order.begin(), order.end(), sense.offset);
            return at - order.begin();
        };
        std::stable_sort(senses->second.begin(), senses->second.end(),
            [&rank](const Sense &a, const Sense &b) { return rank(a) < rank(b); });
    }
}

bool WordNetDefinitions::readIndexFile(const QString &path, Part part)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    readIndex(file, part);
    return true;
}

QStringList WordNetDefinitions::letterLines(QChar letter) const
{
    QStringList lines;
    const QChar lower = letter.toLower();
    for (const auto &[key, entry] : m_entries) {
        // Keys are never empty, since read skips empty words, so at(0) is in range.
        if (key.at(0) != lower)
            continue;
        // Only the first letter is upper-cased for display; the rest stays as written.
        const QString headword = entry.headword.at(0).toUpper() + entry.headword.mid(1);
        // The int keys iterate in enum order: noun, verb, adjective, adverb.
        for (const auto &[part, senses] : entry.sensesByPart) {
            for (std::size_t i = 0; i < senses.size(); ++i) {
                const QString sense = QStringLiteral("%1. %2").arg(i + 1).arg(senses.at(i).gloss);
                // Numbering restarts for each part, and only each part's first sense carries the
                // headword and part note, so "Book (n.) 1. ..." and "2. ..." may be followed by
                // "Book (v.) 1. ...".
                lines.append(i == 0 ? headword + u' ' + QLatin1String(partNote(part)) + u' ' + sense : sense);
            }
        }
    }
    return lines;
}

bool writeLetterFiles(const WordNetDefinitions &definitions, const QString &folder)
{
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        return false;
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        // QSaveFile replaces each letter file only on commit; at the first failure the function
        // stops, leaving earlier letters written and later ones untouched.
        QSaveFile file(QDir(folder).filePath(QStringLiteral("%1.txt").arg(QLatin1Char(letter))));
        if (!file.open(QIODevice::WriteOnly))
            return false;
        for (const QString &line : definitions.letterLines(QLatin1Char(letter)))
            file.write(line.toUtf8() + "\r\n");
        if (!file.commit())
            return false;
    }
    return true;
}

} // namespace tools
