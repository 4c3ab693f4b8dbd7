/*
 * Builds the id-to-text map from tab-separated lines and answers lookups on it. builtIn parses the
 * bundled resource once, on its first call, and keeps that table for the rest of the process; a
 * resource that cannot be opened gives an empty table, not an error. idOf and resolve let a caller
 * pass either a literal message or an id written as digits and get the text back.
 */
#include "penwhistle/core/StringTable.h"

#include <QFile>

namespace penwhistle {

StringTable::StringTable(std::map<int, QString> texts)
    : m_texts(std::move(texts))
{
}

const StringTable &StringTable::builtIn()
{
    // The lambda runs only on the first call; C++ static initialisation keeps later and concurrent
    // callers on the same table.
    static const StringTable table = [] {
        QFile file(QStringLiteral(":/strings/strings.tsv"));
        if (!file.open(QIODevice::ReadOnly))
            return StringTable();
        return fromTsv(file.readAll());
    }();
    return table;
}

StringTable StringTable::fromTsv(const QByteArray &data)
{
    std::map<int, QString> texts;
    const QString all = QString::fromUtf8(data);
    const QStringList lines = all.split(u'\n');
    for (QString line : lines) {
        // Dropping a trailing CR makes a file with CRLF line ends give the same texts as one with
        // LF.
        if (line.endsWith(u'\r'))
            line.chop(1);
        const qsizetype tab = line.indexOf(u'\t');
        // A tab at position 0 (empty id) or no tab at all (-1) skips the line; tabs after the
        // first stay part of the text.
        if (tab <= 0)
            continue;
        bool ok = false;
        const int id = line.left(tab).toInt(&ok);
        // When an id appears twice, the later line wins.
        if (ok)
            texts[id] = line.mid(tab + 1);
    }
    return StringTable(std::move(texts));
}

std::optional<QString> StringTable::text(int id) const
{
    const auto it = m_texts.find(id);
    if (it == m_texts.end())
        return std::nullopt;
    return it->second;
}

std::optional<int> StringTable::idOf(const QString &value) const
{
    const QString trimmed = value.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // Only digits pass, so "+12" or "-3" is kept as text even though toInt would accept a sign.
    for (const QChar c : trimmed) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const int id = trimmed.toInt(&ok);
    // toInt also fails on overflow, so a long digit run such as "99999999999" stays plain text.
    if (!ok || !contains(id))
        return std::nullopt;
    return id;
}

QString StringTable::resolve(const QString &value) const
{
    // at cannot throw here, because idOf only returns ids that contains has found.
    if (const auto id = idOf(value))
        return m_texts.at(*id);
    return value;
}

} // namespace penwhistle
