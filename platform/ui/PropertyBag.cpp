/*
 * Keeps settings as a vector of pairs in the order first written. Every read and write finds its
 * key by a linear, case-insensitive search. Writing a key already present, in any case, replaces
 * the value but keeps the stored spelling. The typed reads fall back to the default when a value
 * does not convert.
 */
#include "platform/ui/PropertyBag.h"

#include <QStringList>

namespace qel {

PropertyBag::PropertyBag(std::initializer_list<Entry> entries)
{
    // Goes through WriteProperty, so a key repeated in the list keeps its first spelling and its
    // last value.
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
    // When the value equals the default nothing is written, and a key already stored keeps its old
    // value.
    if (value == defaultValue)
        return;
    WriteProperty(key, value);
}

int PropertyBag::ReadInt(const QString &key, int defaultValue) const
{
    bool ok = false;
    const int value = ReadProperty(key, defaultValue).toInt(&ok);
    return ok ? value : defaultValue;
}

bool PropertyBag::ReadBool(const QString &key, bool defaultValue) const
{
    const QVariant value = ReadProperty(key, defaultValue);
    // Text is read by hand: " true " gives true, "0" false, "7" true, and "yes" gives
    // defaultValue.
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        if (text.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
            return false;
        bool ok = false;
        const int number = text.toInt(&ok);
        return ok ? number != 0 : defaultValue;
    }
    // Any other type uses QVariant's own conversion; an absent key yields defaultValue itself.
    return value.toBool();
}

OleColor PropertyBag::ReadColor(const QString &key, OleColor defaultValue) const
{
    bool ok = false;
    // The default goes through colorValue, so stored and default values convert alike.
    const qlonglong value = ReadProperty(key, colorValue(defaultValue)).toLongLong(&ok);
    return ok ? static_cast<OleColor>(value) : defaultValue;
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
