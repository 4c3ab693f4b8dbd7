#pragma once

#include <QString>
#include <optional>

namespace penwhistle {

// Format-bar buttons that the selection checks.
namespace FormatButton {
constexpr int Bold = 0;
constexpr int Italic = 1;
constexpr int Underline = 2;
constexpr int StrikeThru = 4;
constexpr int AlignLeft = 6;
constexpr int Center = 7;
constexpr int AlignRight = 8;
constexpr int Justify = 9;
constexpr int Bullets = 11;
} // namespace FormatButton

// The status line's position text: "Ln 3    Pos 10    Sel 5 ", without the Sel part for an empty selection.
QString positionStatus(int line, int selStart, int selLength);

// The size box's text: whole sizes without a decimal point, "0" for a selection of several sizes.
QString fontSizeText(std::optional<double> points);

// The elastic table's read-out: the width in inches, up to seven significant digits, + " inches".
QString elasticWidthText(int twips);

} // namespace penwhistle
