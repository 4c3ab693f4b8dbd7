#include "platform/ui/PropertyBag.h"

#include <QStringList>

namespace qel {

PropertyBag::PropertyBag(std::initializer_list<Entry> entries)
{
    for (const auto &[key, value] : entries)
        WriteProperty(key, value);
}

const PropertyBag::Entry *PropertyBag::find(const QString &key) const
{
    for (const Entry &entry : m_entries) {
        if (entry.first.compare(key, Qt::CaseInsensitive) == 0)
            return &entry;
    }
    return nullptr;
}

QVariant PropertyBag::ReadProperty(const QString &key, const QVariant &defaultValue) const
{
    const Entry *entry = find(key);
    return entry ? entry->second : defaultValue;
}

void PropertyBag::WriteProperty(const QString &key, const QVariant &value)
{
    if (auto *entry = const_cast<Entry *>(find(key))) {
        entry->second = value;
        return;
    }
    m_entries.emplace_back(key, value);
}

void PropertyBag::WriteProperty(const QString &key, const QVariant &value, const QVariant &defaultValue)
{
    if (value == defaultValue)
        return;
    WriteProperty(key, value);
}

bool PropertyBag::contains(const QString &key) const
{
    return find(key) != nullptr;
}

QStringList PropertyBag::keys() const
{
    QStringList list;
    for (const Entry &entry : m_entries)
        list.append(entry.first);
    return list;
}

} // namespace qel
