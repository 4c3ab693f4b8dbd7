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
    void clear();

    qsizetype size() const { return static_cast<qsizetype>(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }

    // The texts of the row at 0-based position row (which must exist).
    QString id(qsizetype row) const { return text(m_rows[static_cast<std::size_t>(row)].id); }
    QString word(qsizetype row) const { return text(m_rows[static_cast<std::size_t>(row)].word); }
    QString meaning(qsizetype row) const { return text(m_rows[static_cast<std::size_t>(row)].meaning); }
    WordEntry entry(qsizetype row) const { return {id(row), word(row), meaning(row)}; }

private:
    struct Span
    {
        qsizetype start = 0;
        qsizetype length = 0;
    };
    struct Row
    {
        Span id;
        Span word;
        Span meaning;
    };

    Span add(QStringView text);
    QString text(Span span) const { return QStringView(m_text).sliced(span.start, span.length).toString(); }

    QString m_text;
    std::vector<Row> m_rows;
};

} // namespace translator
