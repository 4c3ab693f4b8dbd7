#pragma once

#include <QString>

namespace qel {

// Puts text on the clipboard in place of whatever it held (every format of it), as a Copy button does.
void copyToClipboard(const QString &text);

} // namespace qel
