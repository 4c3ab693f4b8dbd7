#pragma once

#include <QString>
#include <optional>

namespace penwhistle {

// The status line's position text: "Ln 3    Pos 10    Sel 5 ", without the Sel part for an empty selection.
QString positionStatus(int line, int selStart, int selLength);

// The size box's text: whole sizes without a decimal point, "0" for a selection of several sizes.
QString fontSizeText(std::optional<double> points);

// The elastic table's read-out: the width in inches, up to seven significant digits, + " inches".
QString elasticWidthText(int twips);

} // namespace penwhistle
