#pragma once

#include <QString>

namespace qel {

// Blanks (spaces only, not tabs or line ends) removed from both ends, as VB's Trim does.
QString Trim(const QString &text);
QString LTrim(const QString &text);
QString RTrim(const QString &text);
// The part of the text that Trim keeps, without a copy.
QStringView TrimmedView(QStringView text);

// The number at the start of the text, as VB's Val reads it: blanks, tabs and line feeds anywhere are
// skipped, "&H" and "&O" prefixes read hexadecimal and octal, reading stops at the first character that
// cannot continue the number; no number gives 0.
double Val(const QString &text);

// A caption written for a menu or button ("&&" for one "&") as a label shows it.
QString labelCaption(const QString &caption);

} // namespace qel
