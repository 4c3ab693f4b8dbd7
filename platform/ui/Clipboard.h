#pragma once

#include <QString>

namespace qel {

// Puts text on the clipboard in place of whatever it held (every format of it), as a Copy button does.
void copyToClipboard(const QString &text);

// The clipboard's plain text; empty when it holds none (only a picture, or nothing at all).
QString clipboardText();

// Empties the clipboard of every format.
void clearClipboard();

} // namespace qel
