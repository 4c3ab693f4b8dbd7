/*
 * Appends one row's three texts to the shared buffer and records where the word, the meaning and
 * the row end fall.
 */
#include "translator/lookup/WordRows.h"

namespace translator {

void WordRows::append(QStringView id, QStringView word, QStringView meaning)
{
    Row row;
    m_text.append(id);
    row.word = m_text.size();
    m_text.append(word);
    row.meaning = m_text.size();
    m_text.append(meaning);
    row.end = m_text.size();
    m_rows.push_back(row);
}

} // namespace translator
