#pragma once

#include <QString>
#include <QStringList>

namespace qel::test {

// What a strict reader of the RTF grammar finds wrong in a written document, one line a fault (empty when none):
// braces that do not balance; a paragraph in a table without the \intbl and \itapN of its depth (a nested row's
// end ends the properties of its paragraphs, so the next paragraph states them again); a nested row outside
// {\*\nesttableprops}; a picture holding anything but hex or \bin data after its words, or data that is not of its
// kind; a style (\sN, \csN) or list (\lsN) used that the document does not define.
QStringList rtfGrammarFaults(const QString &rtf);

} // namespace qel::test
