#pragma once

#include <QString>

namespace penwhistle {

// Characters to a page of the statistics window.
constexpr int CharactersPerPage = 3750;

// The number of paragraphs that rich-text code holds: its "\par" control words. "\pard" (paragraph
// properties) and an escaped "\\par" in the text are no paragraph ends.
int countParagraphs(const QString &rtf);

// Pages for a number of characters, with one decimal in the system's number format: 7500 -> "2.0".
QString pagesText(int characters);

} // namespace penwhistle
