/*
 * Wraps positions Qt reports for blocks and cursor selections in QtPosition.
 */
#include "platform/richtext/QtPosition.h"

#include <QTextBlock>
#include <QTextCursor>

namespace qel {

QtPosition startOf(const QTextBlock &block)
{
    return QtPosition(block.position());
}

QtPosition endOf(const QTextBlock &block)
{
    // The length counts the block's end, so position + length - 1 is that end: a block at 10 with
    // length 5 ends at 14.
    return QtPosition(block.position() + block.length() - 1);
}

QtPosition startOf(const QTextCursor &cursor)
{
    return QtPosition(cursor.selectionStart());
}

QtPosition endOf(const QTextCursor &cursor)
{
    return QtPosition(cursor.selectionEnd());
}

QtPosition anchorOf(const QTextCursor &cursor)
{
    return QtPosition(cursor.anchor());
}

QtPosition positionOf(const QTextCursor &cursor)
{
    return QtPosition(cursor.position());
}

} // namespace qel
