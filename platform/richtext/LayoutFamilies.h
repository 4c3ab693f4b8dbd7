#pragma once

#include <QString>

namespace qel {

// The family a document's text is laid out in for a font the document names. Qt matches every family it is given
// through fontconfig and keeps an engine for each, at a cost that grows with the square of their number, so a
// document naming thousands of fonts that are not installed would take minutes to lay out. A name that is installed,
// or that Qt substitutes, is its own family; any other name is given the installed family Qt would draw it with,
// looked up once a name (past the first 128 such names, the family Qt draws a name without an alias in).
// The document keeps the name it gave (the format's FontName property). A name keeps its family for the whole run
// of the program. Fonts are matched on the user-interface thread only: elsewhere a name is its own family.
QString layoutFamily(const QString &name);

} // namespace qel
