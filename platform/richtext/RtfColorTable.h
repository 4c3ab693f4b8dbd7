#pragma once

#include <QLatin1String>
#include <QList>
#include <QRgb>
#include <array>
#include <optional>

class QString;

namespace qel {

// The colour table of an RTF document (\colortbl) as the parser reads it. Colour 0 and numbers past the table
// name no colour (the automatic one).
class RtfColorTable final
{
public:
    // Reading the table: it begins, its words come (\red, \green, \blue), and ";" ends each entry.
    void beginTable();
    void word(QLatin1String name, int param);
    void text(QChar c);

    std::optional<QRgb> color(int index) const;

private:
    QList<QRgb> m_colors;
    std::array<int, 3> m_parts {};
    bool m_hasParts = false;
};

} // namespace qel
