/*
 * Helpers for a plain-text box's end and its selection.
 */
#include "platform/ui/PlainTextBoxes.h"

#include <QPlainTextEdit>
#include <QTextCursor>

namespace qel {

void appendAtEnd(QPlainTextEdit &box, const QString &text)
{
    // Works on a copy of the cursor, so the box's own caret and selection stay where they were.
    QTextCursor end = box.textCursor();
    end.movePosition(QTextCursor::End);
    end.insertText(text);
}

void showEnd(QPlainTextEdit &box)
{
    box.moveCursor(QTextCursor::End);
    box.ensureCursorVisible();
}

std::pair<int, int> selectionOf(const QPlainTextEdit &box)
{
    const QTextCursor cursor = box.textCursor();
    // Start and length, whichever way the selection was made; with no selection the length is 0.
    return {cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()};
}

} // namespace qel
