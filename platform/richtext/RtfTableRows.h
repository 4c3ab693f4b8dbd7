#pragma once

#include "platform/richtext/RtfFormatMap.h"

#include <QList>
#include <QString>
#include <QTextTableCell>
#include <array>
#include <optional>

class QTextTable;

namespace qel {

// A table row's own words: the gap between its cells (NoRowGap: none given), its left edge, its height (twips,
// negative: exact), whether it is a header row, its cells' right boundaries in order, its alignment (0 left,
// 1 centre, 2 right), and the inner space of its cells that give none of their own (twips left, top, right,
// bottom; -1 where the row gives none).
struct RtfRowWords
{
    int gap = NoRowGap;
    int left = 0;
    int height = 0;
    bool header = false;
    QList<int> cellx;
    int align = 0;
    std::array<int, 4> padding {-1, -1, -1, -1};

    bool operator==(const RtfRowWords &) const = default;
};

// A table's rows as its format keeps them (RtfProp::TableRows). One text, so that tables defined alike share one
// format: Qt finds a format among those a document has by a hash that leaves lists out. A row defined as the one
// before it is given once.
QString tableRowsText(const QList<RtfRowWords> &rows);
QList<RtfRowWords> tableRowsOf(const QString &text);

// The rows of a table as they were defined, for writing them back: a row's words are those of the row its first
// cell begins in, and a cell merged down from a row above keeps that row's boundary. A table that keeps no
// definitions has the default words and no boundaries.
class RtfTableRows final
{
public:
    explicit RtfTableRows(QTextTable *table);

    RtfRowWords words(int row) const;
    // The cells of a row from left to right; a cell over several columns comes once.
    QList<QTextTableCell> cells(int row);
    // A cell's right boundary, where its row gives one.
    std::optional<int> boundary(const QTextTableCell &cell);

private:
    QTextTable *m_table;
    QList<RtfRowWords> m_rows;
    QList<QList<QTextTableCell>> m_cells; // each row's, once asked for (a row has one cell at least)
};

} // namespace qel
