#pragma once

#include <QString>
#include <utility>

class QPlainTextEdit;

namespace qel {

// Adds text after the last character of a plain-text box, wherever its caret stands.
void appendAtEnd(QPlainTextEdit &box, const QString &text);
// Puts the caret after the last character and scrolls the box to it.
void showEnd(QPlainTextEdit &box);
// The box's selection: where it starts and how long it is.
std::pair<int, int> selectionOf(const QPlainTextEdit &box);

} // namespace qel
