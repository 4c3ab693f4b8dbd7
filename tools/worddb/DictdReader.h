#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace qel::tools {

// One sense of a dictionary entry: its translations and what the headword means in that sense.
struct Sense
{
    QStringList translations;
    QStringList glosses;
};

// One entry of an English-Indonesian dictionary: headword, part of speech and senses.
struct DictEntry
{
    QString headword;
    QString partOfSpeech;
    std::vector<Sense> senses;
};

// Reads a FreeDict dictionary in dictd format (an .index file beside a gzip'd .dict.dz file).
// Returns nothing when the files cannot be read.
std::optional<std::vector<DictEntry>> readDictd(const QString &indexPath, const QString &dictPath);

// The text a reader sees of the dictionary's wiki-style links: "[[kemudi|mengemudi(kan)]]" shows
// "mengemudi(kan)", "[[adik laki-laki]]" shows "adik laki-laki".
// Templates ("{{l|en|word}}", nested ones, marks left over from broken ones) and HTML entities become the text
// they show too.
QString shownText(const QString &text);
// The text of the dictionary's templates: each shows its last parameter that is not named; a lone "{{" or "}}" goes.
QString withoutTemplates(const QString &text);
// HTML entities as the characters they stand for ("&quot;" a quote, "&#1497;" its letter).
QString withoutEntities(const QString &text);

// Parses the text of one entry: "headword /pron/ <pos>", then senses.
DictEntry parseEntry(const QString &text);

// Reads the project's seed: one entry per line, "headword<TAB>pos<TAB>translations<TAB>gloss";
// lines starting with "#" are comments.
std::vector<DictEntry> readSeed(const QString &text);

} // namespace qel::tools
