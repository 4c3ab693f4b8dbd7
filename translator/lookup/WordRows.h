#pragma once

#include <QString>
#include <QStringView>

#include <vector>

namespace translator {

// One entry of the word database: key, headword and meaning, each read as text with blanks trimmed.
struct WordEntry
{
    QString id;
    QString word;
    QString meaning;

    bool operator==(const WordEntry &) const = default;
};

// The entries a lookup lists, held compactly: the texts of every row one after the other in one buffer, and for
// each row where its key, word and meaning lie in it. Thousands of rows fill with a few growing allocations and
// go with two frees; a text becomes a string of its own only when it is asked for.
class WordRows final
{
public:
    // Adds a row of the texts as given.
    void append(QStringView id, QStringView word, QStringView meaning);

    qsizetype size() const { return static_cast<qsizetype>(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }

    // The texts of the row at 0-based position row (which must exist).
    QString id(qsizetype row) const { return text(start(row), at(row).word); }
    QString word(qsizetype row) const { return text(at(row).word, at(row).meaning); }
    QString meaning(qsizetype row) const { return text(at(row).meaning, at(row).end); }
    WordEntry entry(qsizetype row) const { return {id(row), word(row), meaning(row)}; }

private:
    // Where a row's word and meaning begin in the buffer and where the row ends; its key begins where the row
    // before it ends.
    struct Row
    {
        qsizetype word = 0;
        qsizetype meaning = 0;
        qsizetype end = 0;
    };

    const Row &at(qsizetype row) const { return m_rows[static_cast<std::size_t>(row)]; }
    qsizetype start(qsizetype row) const { return row == 0 ? 0 : at(row - 1).end; }
    QString text(qsizetype from, qsizetype to) const { return QStringView(m_text).sliced(from, to - from).toString(); }

    QString m_text;
    std::vector<Row> m_rows;
};

} // namespace translator
