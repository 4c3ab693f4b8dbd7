#pragma once

#include <QString>
#include <optional>

namespace penwhistle {

// The number a box holds when its whole text is one (blanks around it allowed), read in the user's number format
// or with a "." point; nothing for an empty text or any other text.
std::optional<double> numberIn(const QString &text);

// A number as the boxes show it: up to 15 significant digits, no point for a whole number, no group separator.
QString generalNumber(double value);

} // namespace penwhistle
