#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <map>
#include <vector>

class QIODevice;

namespace tools {

// One meaning of a headword: its synset's place in the data file, which names it in the index, and its gloss.
struct Sense
{
    qint64 offset = 0;
    QString gloss;
};

// One headword's senses, by part of speech in the order noun, verb, adjective, adverb; each part's senses in
// WordNet's sense order (most frequent first) once the index is read, else in data-file order.
struct HeadwordSenses
{
    QString headword; // as WordNet writes it first, blanks for underscores
    std::map<int, std::vector<Sense>> sensesByPart;
};

// Every WordNet headword with its senses, keyed by the lower-cased headword.
class WordNetDefinitions
{
public:
    enum Part { Noun, Verb, Adjective, Adverb };

    // Reads one WordNet data file (data.noun, data.verb, data.adj, data.adv); the licence lines are skipped.
    void read(QIODevice &data);
    bool readFile(const QString &path);
    // Reads the index file of a part (index.noun, ...) after its data file: each headword's senses of that part
    // take the index's order, WordNet's sense numbers, which put the most common meaning first.
    void readIndex(QIODevice &index, Part part);
    bool readIndexFile(const QString &path, Part part);

    // The lines of one letter file: "Headword (pos.) 1. gloss" and continuation lines "2. gloss", with no
    // blank line anywhere, in headword order.
    QStringList letterLines(QChar letter) const;

    const std::map<QString, HeadwordSenses> &entries() const { return m_entries; }

private:
    std::map<QString, HeadwordSenses> m_entries;
};

// Writes a.txt ... z.txt into the folder, CR LF line ends, UTF-8. Returns false when a file cannot be written.
bool writeLetterFiles(const WordNetDefinitions &definitions, const QString &folder);

} // namespace tools
