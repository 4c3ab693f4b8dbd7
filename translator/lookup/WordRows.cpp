#include "translator/lookup/WordRows.h"

namespace translator {

void WordRows::append(QStringView id, QStringView word, QStringView meaning)
{
    m_rows.push_back({add(id), add(word), add(meaning)});
}

void WordRows::clear()
{
    m_text.clear();
    m_rows.clear();
}

WordRows::Span WordRows::add(QStringView text)
{
    const Span span {m_text.size(), text.size()};
    m_text.append(text);
    return span;
}

} // namespace translator
