/*
 * Keeps a table's row definitions as one ';'-separated text in its format, reads them back, and
 * maps a QTextTable's rows and cells onto them for writing. RtfTableRows parses the text once when
 * built and caches each row's distinct cells on first use. The table's row count must stay as it
 * was at construction, because the cache is sized then.
 */
#include "platform/richtext/RtfTableRows.h"

#include <QStringView>
#include <QTextTable>
#include <algorithm>

namespace qel {

QString tableRowsText(const QList<RtfRowWords> &rows)
{
    QString text;
    // Separators are added even for a repeated row, so a row equal to the one before leaves an
    // empty entry.
    for (qsizetype r = 0; r < rows.size(); ++r) {
        if (r > 0)
            text += QLatin1Char(';');
        const RtfRowWords &row = rows[r];
        if (r > 0 && row == rows[r - 1])
            continue;
        // Example: gap 108, left 0, height -300, header, centred, boundaries 1440 and 2880 give
        // "108 0 -300 3 1440 2880"; the flags are 1 | 1 << 1.
        text += QString::number(row.gap) + QLatin1Char(' ') + QString::number(row.left) + QLatin1Char(' ')
            + QString::number(row.height) + QLatin1Char(' ') + QString::number((row.header ? 1 : 0) | row.align << 1);
        for (const int x : row.cellx)
            text += QLatin1Char(' ') + QString::number(x);
        // the padding after a slash, where the row gives any
        if (row.padding != RtfRowWords().padding) {
            text += QLatin1Char('/');
            for (const int side : row.padding)
                text += QString::number(side) + QLatin1Char(' ');
            text.chop(1);
        }
    }
    return text;
}

QList<RtfRowWords> tableRowsOf(const QString &text)
{
    QList<RtfRowWords> rows;
    if (text.isEmpty())
        return rows;
    for (const QStringView entry : QStringView(text).split(QLatin1Char(';'))) {
        // An empty entry repeats the row before; as the first entry it falls through and yields a
        // default row.
        if (entry.isEmpty() && !rows.isEmpty()) {
            rows.append(rows.last());
            continue;
        }
        const qsizetype slash = entry.indexOf(QLatin1Char('/'));
        const QList<QStringView> numbers
            = entry.first(slash < 0 ? entry.size() : slash).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        RtfRowWords row;
        if (slash >= 0) {
            const QList<QStringView> sides = entry.sliced(slash + 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            for (qsizetype i = 0; i < std::min<qsizetype>(sides.size(), 4); ++i)
                row.padding[i] = sides[i].toInt();
        }
        // With fewer than four numbers the row keeps its defaults; flags 7 clamp to align 2.
        if (numbers.size() >= 4) {
            row.gap = numbers[0].toInt();
            row.left = numbers[1].toInt();
            row.height = numbers[2].toInt();
            const int flags = numbers[3].toInt();
            row.header = (flags & 1) != 0;
            row.align = std::clamp(flags >> 1, 0, 2);
        }
        for (qsizetype i = 4; i < numbers.size(); ++i)
            row.cellx.append(numbers[i].toInt());
        rows.append(std::move(row));
    }
    return rows;
}

RtfTableRows::RtfTableRows(QTextTable *table)
    : m_table(table)
    , m_rows(tableRowsOf(table->format().stringProperty(RtfProp::TableRows)))
    , m_cells(table->rows())
{
}

RtfRowWords RtfTableRows::words(int row) const
{
    // cellAt(row, 0).row() is the row the first cell begins in, so a row opening with a cell
    // merged down takes that row's words.
    return m_rows.value(m_table->cellAt(row, 0).row());
}

QList<QTextTableCell> RtfTableRows::cells(int row)
{
    QList<QTextTableCell> &cells = m_cells[row];
    if (!cells.isEmpty())
        return cells;
    for (int c = 0; c < m_table->columns();) {
        const QTextTableCell cell = m_table->cellAt(row, c);
        if (!cells.isEmpty() && cells.last() == cell) {
            ++c;
            continue;
        }
        cells.append(cell);
        const int span = std::max(cell.columnSpan(), 1);
        // Example: at c = 1, a cell starting at column 1 that spans 2 sends c to 3.
        c = cell.column() + span > c ? cell.column() + span : c + 1;
    }
    return cells;
}

std::optional<int> RtfTableRows::boundary(const QTextTableCell &cell)
{
    // A cell merged down is looked up in the row it begins in and paired with that row's cellx by
    // position.
    const qsizetype index = cells(cell.row()).indexOf(cell);
    const QList<int> cellx = m_rows.value(cell.row()).cellx;
    if (index < 0 || index >= cellx.size())
        return std::nullopt;
    return cellx[index];
}

} // namespace qel
