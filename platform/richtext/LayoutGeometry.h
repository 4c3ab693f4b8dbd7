#pragma once

#include "platform/richtext/RichTextLayout.h"

#include <QColor>
#include <QList>
#include <QRectF>
#include <QTextTableCell>
#include <cmath>

namespace qel {

// The colour Qt draws the borders of a table in when the table names none.
inline const QColor DefaultBorderColor(0x80, 0x80, 0x80);

// A length as Qt keeps it: in 64ths of a pixel, the rest cut off.
inline qreal fixed(qreal length)
{
    return std::trunc(length * 64) / 64;
}

// The geometry of a table (or other frame) laid out, in the document's coordinates where its item of the root frame
// was last placed.
struct RichTextLayout::TableGeometry
{
    QRectF rect; // the table with its border
    qreal narrowest = 0; // the least width the table can be laid out in: its widest words and pictures side by side
    qreal itemTop = 0; // of a frame of the root: the top of its item where its places were reckoned (see placeItem)
    qreal border = 0;
    qreal padding = 0;
    qreal spacing = 0;
    bool lined = false; // some line is drawn: the table's border or a cell's own
    QList<qreal> columnLeft; // where each column's cell (its border included) begins
    QList<qreal> columnWidth; // each column's width between its cell's borders
    QList<qreal> rowTop; // where each row (its cells' borders included) begins
    QList<qreal> rowHeight;
    QRectF cellRect(const QTextTableCell &cell) const
    {
        const int lastColumn = cell.column() + cell.columnSpan() - 1;
        const int lastRow = cell.row() + cell.rowSpan() - 1;
        const qreal left = columnLeft.value(cell.column());
        const qreal right = columnLeft.value(lastColumn) + 2 * border + columnWidth.value(lastColumn);
        const qreal top = rowTop.value(cell.row());
        const qreal bottom = rowTop.value(lastRow) + rowHeight.value(lastRow);
        return QRectF(left, top, right - left, bottom - top);
    }
};

} // namespace qel
