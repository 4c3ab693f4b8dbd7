#pragma once

#include <QString>

namespace qel {

// The family a document's text is laid out in for a font the document names. Qt matches every family it is given
// through fontconfig and keeps an engine for each, at a cost that grows with the square of their number, so a
// document naming thousands of fonts that are not installed would take minutes to lay out. A name that is installed,
// or that Qt substitutes, is its own family; any other name is given the installed family Qt would draw it with,
// looked up once a name (past the first 128 such names, the family Qt draws a name without an alias in).
// The document keeps the name it gave (the format's FontName property). A name keeps its family for the whole run
// of the program. Fonts are matched on the user-interface thread only: elsewhere a name has the family it was given
// there, or is its own family.
// A name neither installed nor known to fontconfig by an alias of its own falls back by what the document says of
// it: its alternative (\falt) where that is installed, else a face of its family (serif, sans, monospace,
// script), else the program's default font.
QString layoutFamily(const QString &name);

// What a document's font table says of a font besides its name.
enum class FontKind { Unknown, Serif, Sans, Monospace, Script, Decorative, Technical, Bidi };
struct FontHints
{
    QString alternative;
    FontKind kind = FontKind::Unknown;
    bool operator==(const FontHints &) const = default;
};
// Tells the layout's fallback of a name, for the run of the program; a name keeps the family it was first given, so
// the hints of a name already laid out change nothing. What a document saves of its fonts is its own
// (documentFontHints).
void setFontHints(const QString &name, const FontHints &hints);

} // namespace qel
