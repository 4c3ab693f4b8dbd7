/*
 * Collects the colour table one entry at a time. The colour words set the pending entry's parts,
 * clamped to 0–255 (\red300 gives 255). Each ';' appends that entry and clears the parts for the
 * next one.
 */
#include "platform/richtext/RtfColorTable.h"

#include <QString>
#include <algorithm>

namespace qel {

void RtfColorTable::beginTable()
{
    m_parts = {};
    m_hasParts = false;
}

void RtfColorTable::word(QLatin1String name, int param)
{
    const int value = std::clamp(param, 0, 255);
    if (name == QLatin1String("red")) {
        m_parts[0] = value;
        m_hasParts = true;
    } else if (name == QLatin1String("green")) {
        m_parts[1] = value;
        m_hasParts = true;
    } else if (name == QLatin1String("blue")) {
        m_parts[2] = value;
        m_hasParts = true;
    }
}

void RtfColorTable::text(QChar c)
{
    if (c != QLatin1Char(';'))
        return;
    // An entry with no colour words is stored as 0 so that later entries keep their numbers.
    // ";\red255;" stores 0, then red at index 1.
    m_colors.append(m_hasParts ? qRgb(m_parts[0], m_parts[1], m_parts[2]) : 0);
    beginTable();
}

std::optional<QRgb> RtfColorTable::color(int index) const
{
    if (index <= 0 || index >= m_colors.size())
        return std::nullopt;
    return m_colors[index];
}

} // namespace qel
