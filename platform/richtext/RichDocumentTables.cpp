// The model's answers about the tables around a range of the user's text.
#include "platform/richtext/ParagraphPieces.h"
#include "platform/richtext/RichDocument.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>

namespace qel {

namespace {

// The outermost table that holds a document position, or none.
QTextTable *outerTableAt(QTextDocument &document, int position)
{
    QTextCursor at(&document);
    at.setPosition(position);
    QTextTable *outer = nullptr;
    // The walk goes from the innermost frame out to the root, and each table found replaces the
    // last, so the outermost one is kept.
    for (QTextFrame *frame = at.currentFrame(); frame; frame = frame->parentFrame()) {
        if (auto *table = qobject_cast<QTextTable *>(frame))
            outer = table;
    }
    return outer;
}

} // namespace

// Widens a user's range so that each end that lies in a table falls on a row boundary of that
// table, and returns user positions.
std::pair<int, int> RichDocument::wholeTableRows(int from, int to) const
{
    const QTextCursor range = cursorAt(from, to);
    // a row of the table that holds the position, from its first cell, or past its last one
    const auto widen = [this](int position, bool toEnd) {
        QTextCursor probe(m_document);
        probe.setPosition(position);
        QTextTable *table = probe.currentTable();
        if (!table)
            return position;
        const QTextTableCell cell = table->cellAt(position);
        if (toEnd) {
            const QTextTableCell last = table->cellAt(cell.row(), table->columns() - 1);
            // In the last row, the end goes past the whole table; in any other row, past the row's
            // last cell.
            return table->cellAt(cell.row(), 0).row() == cell.row() && cell.row() == table->rows() - 1
                ? table->lastPosition() + 1
                : last.lastPosition() + 1;
        }
        // Row 0 starts one before the table's first position, at its frame start, so the table is
        // taken whole; other rows start at their first cell.
        return cell.row() == 0 ? table->firstPosition() - 1 : table->cellAt(cell.row(), 0).firstPosition();
    };
    const int start = widen(range.selectionStart(), false);
    // A table at the document's end would give characterCount(), one past the last valid position.
    const int end = std::min(widen(range.selectionEnd(), true), m_document->characterCount() - 1);
    return {userPosition(QtPosition(start)), userPosition(QtPosition(end))};
}

TableSpan RichDocument::wholeTables(int from, int to) const
{
    const QTextCursor range = cursorAt(from, to);
    TableSpan span;
    span.from = range.selectionStart();
    span.to = range.selectionEnd();
    if (QTextTable *first = outerTableAt(*m_document, range.selectionStart())) {
        // The rows above the start's row: a start in row 2 leaves 2 rows before.
        span.rowsBefore = first->cellAt(range.selectionStart()).row();
        span.from = first->firstPosition() - 1;
    }
    if (QTextTable *last = outerTableAt(*m_document, range.selectionEnd())) {
        // A 5-row table with its end in row 1 leaves 5 - 1 - 1 = 3 rows after.
        span.rowsAfter = last->rows() - 1 - last->cellAt(range.selectionEnd()).row();
        span.to = last->lastPosition() + 1;
        span.endInTable = true;
    }
    span.from = userPosition(QtPosition(span.from));
    span.to = userPosition(QtPosition(std::min(span.to, m_document->characterCount() - 1)));
    return span;
}

std::optional<std::pair<int, int>> RichDocument::paragraphKeptInItsCell(int from, int to) const
{
    // An empty or reversed range keeps no paragraph.
    if (from >= to)
        return std::nullopt;
    const int end = paragraphAt(from).second;
    // The range must be exactly one paragraph with its end: to is one past the paragraph's end.
    if (to != end + 1)
        return std::nullopt;
    const QtPosition first = documentPosition(from, true);
    const QTextBlock block = m_document->findBlock(first.value());
    // from must also be the start of a Qt block.
    if (!block.isValid() || startOf(block) != first)
        return std::nullopt;
    // Qt's paragraph end of the last piece: past it lies the next cell, the table's end, or more of this cell
    const QtPosition close = endOf(lastPieceOf(block));
    QTextCursor at(m_document);
    at.setPosition(close.value());
    QTextTable *table = at.currentTable();
    if (!table)
        return std::nullopt;
    QTextCursor after(m_document);
    after.setPosition(close.value() + 1);
    // If the next position is still in the same cell, the paragraph is not the cell's last one.
    if (after.currentTable() == table && table->cellAt(after) == table->cellAt(at))
        return std::nullopt;
    // The paragraph's range, without its paragraph end.
    return std::make_pair(from, end);
}

} // namespace qel
