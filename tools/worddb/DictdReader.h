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
QString shownText(const QString &text);

// Parses the text of one entry: "headword /pron/ <pos>", then senses.
DictEntry parseEntry(const QString &text);

// Reads the project's seed: one entry per line, "headword<TAB>pos<TAB>translations<TAB>gloss";
// lines starting with "#" are comments.
std::vector<DictEntry> readSeed(const QString &text);

} // namespace qel::tools
