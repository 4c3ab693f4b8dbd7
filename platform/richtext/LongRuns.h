#pragma once

#include <QStringView>

namespace qel {

// Qt's line breaking searches the whole rest of a run without a break opportunity for every line it sets in it, so
// the layout of such a run costs the square of its length (a 500,000-character word takes seconds, five million
// never end). Text holding a run this long is laid out with lines broken anywhere, which costs its length once.
constexpr qsizetype LongRunChars = 10'000;

// True when the text holds a run of at least `length` characters with no line-break opportunity inside.
bool holdsLongRun(QStringView text, qsizetype length = LongRunChars);

} // namespace qel
