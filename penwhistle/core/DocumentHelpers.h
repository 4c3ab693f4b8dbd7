#pragma once

#include "platform/core/VbError.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace qel {
class RichTextBox;
}

namespace penwhistle {

class modMain;

// True for an existing file that may not be written: its owner has no write permission (the read-only
// attribute, which holds for every user) or this user cannot write it.
bool IsReadOnlyFile(const QString &path);

// Moves the caret to the next or previous word (words are separated by single spaces) and selects it when
// select is true. False at the ends of the text, where the last word is selected whatever select says.
bool SelectWord(qel::RichTextBox &box, bool previous, bool select);

// Selects the text of display line `line` (0-based, as GetLineFromChar counts), without its line end. False,
// selecting nothing, when there is no box or no such line.
bool SelectLine(qel::RichTextBox *box, int line);

// The number of display lines; 0 without a box.
int GetLineCount(const qel::RichTextBox *box);

// How often the text occurs in the box, ignoring case; "\u00A0" and " " are different characters.
int CountMatches(const qel::RichTextBox &box, const QString &text);

// The highest font number of the box's font table; 0 without a box.
qel::Result<int> GetFontCount(const qel::RichTextBox *box);

// With init: caches the head of the box's RTF up to the end of its font table in core.strFontTableHead and
// returns "". Otherwise the name of font number index from that cache. "" without a box.
qel::Result<QString> GetFontName(modMain &core, const qel::RichTextBox *box, int index, bool init);

// The names of the box's font table by font number, from 0 to the highest, read as GetFontName reads them (and
// so leaving its cache filled); no name for a number the table lacks. Empty without a box or a font table.
std::vector<std::optional<QString>> FontTableNames(modMain &core, const qel::RichTextBox *box);

// Inserts a one-column table of `rows` rows, widthTwips wide with the cell gap, at the caret; nothing inside a
// table or for a width or a row count of 0 or less.
void InsertSimpleTable(qel::RichTextBox &box, int rows, int widthTwips, int gapTwips);

// Inserts the character with the code at the caret; nothing for 0 and for codes that are no Unicode scalar value.
void InsertUnicodeChar(qel::RichTextBox *box, std::int64_t code);

// Words are maximal runs of characters whose code is above 32; a no-break space joins.
int CountWords(const QString &text);

// The text shortened in the middle with "..." to about max characters; unchanged when at most max + 2 long.
QString ShortenText(QString text, int max);

// Font families as documents name them: each family once, by its plain name, without the maker in brackets that
// the font list adds where two makers supply one family ("C059 [urw]" is "C059").
QStringList plainFamilyNames(const QStringList &families);

// Occurrences of find in text, each search starting after the previous occurrence.
int CountInString(const QString &text, const QString &find, bool caseSensitive);

} // namespace penwhistle
