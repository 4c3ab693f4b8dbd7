#pragma once

#include "platform/core/Colors.h"

#include <QString>
#include <QVariant>

#include <initializer_list>
#include <utility>
#include <vector>

namespace qel {

// A control's stored settings: ordered key/value pairs, keys matched without regard to case.
class PropertyBag
{
public:
    using Entry = std::pair<QString, QVariant>;

    PropertyBag() = default;
    PropertyBag(std::initializer_list<Entry> entries);

    // The stored value, or defaultValue when the key is absent.
    QVariant ReadProperty(const QString &key, const QVariant &defaultValue = {}) const;
    // Stores the value under key, replacing an earlier one.
    void WriteProperty(const QString &key, const QVariant &value);
    // Stores the value unless it equals defaultValue, the value a reader assumes when the key is absent.
    void WriteProperty(const QString &key, const QVariant &value, const QVariant &defaultValue);

    // Typed reads: the stored value converted, or defaultValue when the key is absent or its value does not
    // convert. A flag also reads "True"/"False" and numbers stored as text.
    int ReadInt(const QString &key, int defaultValue) const;
    bool ReadBool(const QString &key, bool defaultValue) const;
    OleColor ReadColor(const QString &key, OleColor defaultValue) const;
    // A colour as it is stored: a whole number wide enough for every 32-bit value.
    static QVariant colorValue(OleColor color) { return QVariant::fromValue<qlonglong>(color); }

    bool contains(const QString &key) const;
    QStringList keys() const;
    const std::vector<Entry> &entries() const { return m_entries; }
    bool isEmpty() const { return m_entries.empty(); }

private:
    const Entry *find(const QString &key) const;

    std::vector<Entry> m_entries;
};

} // namespace qel
