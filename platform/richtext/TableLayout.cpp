// The tables of RichTextLayout: their columns and rows, the place of each cell's contents, their lines and their hit
// test.
#include "platform/richtext/LayoutGeometry.h"

#include <QPaintEngine>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>
#include <algorithm>
#include <numeric>

namespace qel {

namespace {

// The faint lines shown on screen between the cells of a table that has none of its own.
const QColor CellGridColor(0xC8, 0xC8, 0xC8);

// The space inside a cell on each side (left, top, right, bottom): the cell's own where it gives one, else the table's.
struct CellSides
{
    qreal side[4] = {0, 0, 0, 0};
};

CellSides cellPaddingOf(const QTextTableCellFormat &format, qreal tablePadding)
{
    CellSides padding;
    const QTextFormat::Property properties[4] = {QTextFormat::TableCellLeftPadding, QTextFormat::TableCellTopPadding,
        QTextFormat::TableCellRightPadding, QTextFormat::TableCellBottomPadding};
    for (int i = 0; i < 4; ++i)
        padding.side[i]
            = format.hasProperty(properties[i]) ? fixed(format.doubleProperty(properties[i])) : tablePadding;
    return padding;
}

// Whether a cell draws a line on any side.
bool hasOwnLine(const QTextTableCellFormat &format)
{
    const QTextFormat::Property widths[4] = {QTextFormat::TableCellLeftBorder, QTextFormat::TableCellTopBorder,
        QTextFormat::TableCellRightBorder, QTextFormat::TableCellBottomBorder};
    const QTextFrameFormat::BorderStyle styles[4]
        = {format.leftBorderStyle(), format.topBorderStyle(), format.rightBorderStyle(), format.bottomBorderStyle()};
    for (int i = 0; i < 4; ++i) {
        if (format.doubleProperty(widths[i]) > 0 && styles[i] != QTextFrameFormat::BorderStyle_None)
            return true;
    }
    return false;
}

// Whether the painter draws on paper (a printer or a PDF) rather than on screen.
bool onPaper(const QPainter *painter)
{
    const QPaintEngine *engine = painter->paintEngine();
    return engine && engine->type() == QPaintEngine::Pdf;
}

} // namespace

const RichTextLayout::TableGeometry &RichTextLayout::layOutTable(QTextTable *table, qreal width, QPointF origin) const
{
    const QTextTableFormat format = table->format();
    auto geometry = std::make_shared<TableGeometry>();
    TableGeometry &g = *geometry;
    g.border = fixed(format.border());
    g.padding = fixed(format.cellPadding());
    g.spacing = fixed(format.cellSpacing());
    g.lined = g.border > 0;
    const int rows = table->rows();
    const int columns = table->columns();

    // the columns: their widths as the table asks, the rest of the width shared by the columns that name none
    const QList<QTextLength> constraints = format.columnWidthConstraints();
    const qreal frameWidth = width - fixed(format.leftMargin()) - fixed(format.rightMargin());
    const qreal chrome = 2 * g.border + g.spacing + columns * (2 * g.border + g.spacing);
    qreal fixedTotal = 0;
    int flexible = 0;
    g.columnWidth.resize(columns);
    for (int c = 0; c < columns; ++c) {
        const QTextLength length = constraints.value(c);
        if (length.type() == QTextLength::FixedLength) {
            g.columnWidth[c] = std::round(length.rawValue());
            fixedTotal += g.columnWidth[c];
        } else if (length.type() == QTextLength::PercentageLength) {
            g.columnWidth[c] = std::round((frameWidth - chrome) * length.rawValue() / 100);
            fixedTotal += g.columnWidth[c];
        } else {
            g.columnWidth[c] = -1;
            ++flexible;
        }
    }
    for (int c = 0; c < columns; ++c) {
        if (g.columnWidth[c] < 0)
            g.columnWidth[c] = std::max(std::floor((frameWidth - chrome - fixedTotal) / flexible), 2 * g.padding + 1);
    }
    const QList<qreal> asTheFileSays = g.columnWidth;
    // a nested table the file makes wider than its cell starts narrowed to the cell, its columns in proportion, so
    // that its cells are mostly laid out once (each level laid out twice would double the cost with each level)
    const bool nested = m_cellDepth > 0;
    if (const qreal total = std::accumulate(g.columnWidth.cbegin(), g.columnWidth.cend(), 0.0);
        nested && total > 0 && total + chrome > frameWidth) {
        const qreal scale = std::max(frameWidth - chrome, 0.0) / total;
        for (qreal &w : g.columnWidth)
            w = std::max(std::floor(w * scale), 1.0);
    }

    // each cell's contents at its width; a row is as tall as its tallest cell, and a cell over several rows makes
    // its last row as tall as it needs
    struct Laid
    {
        QTextTableCell cell;
        qreal height;
        CellSides padding;
        int row;
        int lastRow;
    };
    QList<Laid> laid;
    const auto cellWidthOf = [&g](const QTextTableCell &cell) {
        qreal w = 0;
        for (int c = cell.column(); c < cell.column() + cell.columnSpan(); ++c)
            w += g.columnWidth[c] + (c > cell.column() ? 2 * g.border + g.spacing : 0);
        return w;
    };
    const auto layOutCell = [&](Laid &l) {
        // laid out once at the table's top left; moved to its row once the rows are known
        const qreal inner = cellWidthOf(l.cell) - l.padding.side[0] - l.padding.side[2];
        ++m_cellDepth;
        l.height = layOutFlow(l.cell.begin(), l.cell.end(), inner, QPointF(0, 0));
        --m_cellDepth;
    };
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            if (cell.row() != r || cell.column() != c)
                continue;
            const QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
            g.lined = g.lined || hasOwnLine(cellFormat);
            Laid l {cell, 0, cellPaddingOf(cellFormat, g.padding), r, r + cell.rowSpan() - 1};
            layOutCell(l);
            laid.append(l);
        }
    }
    // The narrowest a cell's flow laid out can be: its widest word or picture (which no line breaks) with the indents
    // around it, and the nested tables it holds as they are laid out (Tables::AsLaidOut) or at the least width they
    // can take (Tables::AtTheirNarrowest).
    enum class Tables { AsLaidOut, AtTheirNarrowest };
    const auto narrowestFlow = [this](const QTextTableCell &cell, Tables tables) {
        qreal narrowest = 0;
        for (QTextFrame::iterator it = cell.begin(); it != cell.end(); ++it) {
            if (QTextFrame *frame = it.currentFrame()) {
                if (const auto inner = m_tables.value(frame))
                    narrowest
                        = std::max(narrowest, tables == Tables::AsLaidOut ? inner->rect.width() : inner->narrowest);
                continue;
            }
            const QTextLayout *layout = it.currentBlock().layout();
            if (!layout || layout->lineCount() == 0)
                continue;
            const QTextBlockFormat block = it.currentBlock().blockFormat();
            narrowest = std::max(narrowest,
                fixed(block.leftMargin()) + std::max(fixed(block.textIndent()), 0.0) + layout->minimumWidth()
                    + fixed(block.rightMargin()));
        }
        return narrowest;
    };
    // a word or picture wider than its column widens the column, rather than running over the next cell, and so
    // does a nested table wider than its cell
    QList<bool> changed(columns, false);
    QList<qreal> least(columns, 0);
    for (const Laid &l : std::as_const(laid)) {
        if (l.cell.columnSpan() != 1)
            continue;
        const int c = l.cell.column();
        const qreal padding = l.padding.side[0] + l.padding.side[2];
        least[c] = std::max(least[c], std::ceil(narrowestFlow(l.cell, Tables::AtTheirNarrowest) + padding));
        // no wider than the page, where what still does not fit runs over; a nested table's columns as wide as
        // they need, as the cell around it widens in turn
        const qreal wanted = std::ceil(narrowestFlow(l.cell, Tables::AsLaidOut) + padding);
        const qreal needed = nested ? wanted : std::min(wanted, std::floor(frameWidth));
        if (needed > g.columnWidth[c] + 0.5) {
            g.columnWidth[c] = needed;
            changed[c] = true;
        }
    }
    const auto columnsWidth = [&g, columns] {
        qreal total = 2 * g.border + g.spacing;
        for (int c = 0; c < columns; ++c)
            total += 2 * g.border + g.columnWidth[c] + g.spacing;
        return total;
    };
    // a table wider than the room it is given gives up what its columns have beyond their narrowest, each in
    // proportion: a nested table wider than its cell, so that it stays inside its cell and what it holds inside
    // its own at any depth, and a table of the page widened past the page; a table of the page that the file
    // makes wider than the page keeps the file's widths and runs past it
    const bool keepFileWidths = !nested && !changed.contains(true);
    const auto floorOf = [&](int c) { return std::max({least[c], keepFileWidths ? asTheFileSays[c] : 0.0, 1.0}); };
    if (const qreal excess = columnsWidth() - frameWidth; excess > 0.5) {
        qreal slack = 0;
        for (int c = 0; c < columns; ++c)
            slack += std::max(g.columnWidth[c] - floorOf(c), 0.0);
        if (slack > 0) {
            const qreal share = std::min(excess / slack, 1.0);
            for (int c = 0; c < columns; ++c) {
                const qreal spare = std::max(g.columnWidth[c] - floorOf(c), 0.0);
                if (spare <= 0)
                    continue;
                g.columnWidth[c] = std::max(std::floor(g.columnWidth[c] - spare * share), floorOf(c));
                changed[c] = true;
            }
        }
    }
    if (changed.contains(true)) {
        for (Laid &l : laid) {
            for (int c = l.cell.column(); c < l.cell.column() + l.cell.columnSpan(); ++c) {
                if (changed[c]) {
                    layOutCell(l);
                    break;
                }
            }
        }
    }
    g.narrowest = 2 * g.border + g.spacing;
    for (int c = 0; c < columns; ++c)
        g.narrowest += 2 * g.border + std::max(least[c], 2 * g.padding + 1) + g.spacing;

    const qreal tableWidth = columnsWidth();
    qreal left = origin.x() + fixed(format.leftMargin());
    if (format.alignment() & Qt::AlignHCenter)
        left += std::max((frameWidth - tableWidth) / 2, 0.0);
    else if (format.alignment() & Qt::AlignRight)
        left += std::max(frameWidth - tableWidth, 0.0);
    g.columnLeft.resize(columns);
    qreal x = left + g.border + g.spacing;
    for (int c = 0; c < columns; ++c) {
        g.columnLeft[c] = x;
        x += 2 * g.border + g.columnWidth[c] + g.spacing;
    }

    QList<qreal> needed(rows, 0);
    const qreal top = origin.y() + fixed(format.topMargin());
    g.rowTop.resize(rows);
    g.rowHeight.resize(rows);
    const auto outer = [&g](const Laid &l) { return 2 * g.border + l.padding.side[1] + l.padding.side[3] + l.height; };
    // the cells over several rows, by the row they end in
    QList<const Laid *> spanning;
    for (const Laid &l : laid) {
        if (l.lastRow == l.row)
            needed[l.row] = std::max(needed[l.row], std::round(outer(l)));
        else
            spanning.append(&l);
    }
    std::stable_sort(
        spanning.begin(), spanning.end(), [](const Laid *a, const Laid *b) { return a->lastRow < b->lastRow; });
    auto nextSpanning = spanning.cbegin();
    qreal y = top + g.border + g.spacing;
    for (int r = 0; r < rows; ++r) {
        for (; nextSpanning != spanning.cend() && (*nextSpanning)->lastRow == r; ++nextSpanning) {
            const Laid &l = **nextSpanning;
            qreal above = 0;
            for (int s = l.row; s < r; ++s)
                above += needed[s] + g.spacing;
            needed[r] = std::max(needed[r], std::round(outer(l) - above));
        }
        g.rowTop[r] = y;
        g.rowHeight[r] = needed[r];
        y += needed[r] + g.spacing;
    }
    g.rect = QRectF(left, top, tableWidth, y + g.border - top);

    // the cells' contents moved to their places: the top left of the cell inside its border and padding, lower for
    // a cell aligned to its middle or bottom
    for (const Laid &l : laid) {
        const QRectF box = g.cellRect(l.cell);
        const qreal room = box.height() - 2 * g.border - l.padding.side[1] - l.padding.side[3] - l.height;
        qreal down = 0;
        const QTextCharFormat::VerticalAlignment align = l.cell.format().verticalAlignment();
        if (align == QTextCharFormat::AlignMiddle)
            down = room / 2;
        else if (align == QTextCharFormat::AlignBottom)
            down = room;
        const QPointF shift(box.left() + g.border + l.padding.side[0], box.top() + g.border + l.padding.side[1] + down);
        for (QTextFrame::iterator it = l.cell.begin(); it != l.cell.end(); ++it) {
            if (QTextFrame *frame = it.currentFrame())
                moveFrame(frame, shift);
            else if (QTextLayout *layout = it.currentBlock().layout())
                layout->setPosition(layout->position() + shift);
        }
    }
    m_tables.insert(table, geometry);
    return g;
}

void RichTextLayout::drawTable(QPainter *painter, QTextTable *table, QPointF offset, const PaintContext &context) const
{
    const auto geometry = m_tables.value(table);
    if (!geometry)
        return;
    const TableGeometry &g = *geometry;
    const QTextTableFormat format = table->format();
    const QBrush tableBrush
        = format.borderBrush().style() == Qt::NoBrush ? QBrush(DefaultBorderColor) : format.borderBrush();
    // a table without any line of its own shows a faint grid on screen, as word processors offer, never on paper
    const bool grid = !g.lined && !onPaper(painter);
    // the cells: background, contents, and then the lines, which stand over the backgrounds of both their cells
    QList<QTextTableCell> shown;
    for (int r = 0; r < table->rows(); ++r) {
        for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            if (cell.row() != r || cell.column() != c)
                continue;
            const QRectF box = g.cellRect(cell).translated(offset);
            if (context.clip.isValid() && !box.adjusted(-4, -4, 4, 4).intersects(context.clip))
                continue;
            shown.append(cell);
            const QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
            if (cellFormat.background().style() != Qt::NoBrush)
                painter->fillRect(box.adjusted(g.border, g.border, -g.border, -g.border), cellFormat.background());
            if (g.border > 0) {
                const qreal b = g.border;
                painter->fillRect(QRectF(box.left(), box.top(), box.width(), b), tableBrush);
                painter->fillRect(QRectF(box.left(), box.bottom() - b, box.width(), b), tableBrush);
                painter->fillRect(QRectF(box.left(), box.top(), b, box.height()), tableBrush);
                painter->fillRect(QRectF(box.right() - b, box.top(), b, box.height()), tableBrush);
            }
            for (QTextFrame::iterator it = cell.begin(); it != cell.end(); ++it) {
                if (QTextFrame *frame = it.currentFrame())
                    drawFrameContents(painter, frame, offset, context);
                else
                    drawFlowBlock(painter, it.currentBlock(), offset, context);
            }
        }
    }
    for (const QTextTableCell &cell : std::as_const(shown)) {
        const QRectF box = g.cellRect(cell).translated(offset);
        if (grid) {
            painter->save();
            painter->setPen(QPen(CellGridColor, 0));
            painter->drawRect(box);
            painter->restore();
        }
        drawCellBorders(
            painter, box.adjusted(g.border, g.border, -g.border, -g.border), cell.format().toTableCellFormat());
    }
    // the table's own border
    if (g.border > 0) {
        const QRectF rect = g.rect.translated(offset);
        const qreal b = g.border;
        painter->fillRect(QRectF(rect.left(), rect.top(), rect.width(), b), tableBrush);
        painter->fillRect(QRectF(rect.left(), rect.bottom() - b, rect.width(), b), tableBrush);
        painter->fillRect(QRectF(rect.left(), rect.top(), b, rect.height()), tableBrush);
        painter->fillRect(QRectF(rect.right() - b, rect.top(), b, rect.height()), tableBrush);
    }
}

void RichTextLayout::drawCellBorders(QPainter *painter, const QRectF &box, const QTextTableCellFormat &format)
{
    // A cell's own lines stand on its edges, each as wide as the file says, half on either side: the line between
    // two cells that both name it is drawn once, in one place, and takes no room from either cell's text.
    const QTextFormat::Property widths[4] = {QTextFormat::TableCellLeftBorder, QTextFormat::TableCellTopBorder,
        QTextFormat::TableCellRightBorder, QTextFormat::TableCellBottomBorder};
    const QBrush brushes[4]
        = {format.leftBorderBrush(), format.topBorderBrush(), format.rightBorderBrush(), format.bottomBorderBrush()};
    const QTextFrameFormat::BorderStyle styles[4]
        = {format.leftBorderStyle(), format.topBorderStyle(), format.rightBorderStyle(), format.bottomBorderStyle()};
    // the top and bottom first: the left and right borders stand over them where they meet
    for (const int side : {1, 3, 0, 2}) {
        const qreal w = fixed(format.doubleProperty(widths[side]));
        if (w <= 0 || styles[side] == QTextFrameFormat::BorderStyle_None)
            continue;
        const QBrush brush = brushes[side].style() == Qt::NoBrush ? QBrush(Qt::black) : brushes[side];
        const bool across = side == 1 || side == 3; // a top or bottom border runs across the cell
        const qreal h = w / 2;
        const QRectF band = side == 0 ? QRectF(box.left() - h, box.top() - h, w, box.height() + w)
            : side == 1               ? QRectF(box.left() - h, box.top() - h, box.width() + w, w)
            : side == 2               ? QRectF(box.right() - h, box.top() - h, w, box.height() + w)
                                      : QRectF(box.left() - h, box.bottom() - h, box.width() + w, w);
        switch (styles[side]) {
        case QTextFrameFormat::BorderStyle_Double:
            if (w >= 3) {
                const qreal third = w / 3;
                painter->fillRect(
                    across ? band.adjusted(0, 0, 0, -2 * third) : band.adjusted(0, 0, -2 * third, 0), brush);
                painter->fillRect(
                    across ? band.adjusted(0, 2 * third, 0, 0) : band.adjusted(2 * third, 0, 0, 0), brush);
                break;
            }
            painter->fillRect(band, brush);
            break;
        case QTextFrameFormat::BorderStyle_Dotted:
        case QTextFrameFormat::BorderStyle_Dashed: {
            QPen pen(brush, w, styles[side] == QTextFrameFormat::BorderStyle_Dotted ? Qt::DotLine : Qt::DashLine);
            pen.setCapStyle(Qt::FlatCap);
            painter->save();
            painter->setPen(pen);
            const QPointF centre = band.center();
            if (across)
                painter->drawLine(QPointF(band.left(), centre.y()), QPointF(band.right(), centre.y()));
            else
                painter->drawLine(QPointF(centre.x(), band.top()), QPointF(centre.x(), band.bottom()));
            painter->restore();
            break;
        }
        default:
            painter->fillRect(band, brush);
            break;
        }
    }
}

int RichTextLayout::hitTable(QTextTable *table, QPointF point, QPointF offset, Qt::HitTestAccuracy accuracy) const
{
    const auto geometry = m_tables.value(table);
    if (!geometry)
        return -1;
    const TableGeometry &g = *geometry;
    const QPointF at = point - offset;
    int row = table->rows() - 1;
    for (int r = 0; r < table->rows(); ++r) {
        if (at.y() < g.rowTop[r] + g.rowHeight[r]) {
            row = r;
            break;
        }
    }
    int column = table->columns() - 1;
    for (int c = 0; c < table->columns(); ++c) {
        if (at.x() < g.columnLeft[c] + g.columnWidth[c] + 2 * g.border) {
            column = c;
            break;
        }
    }
    const QTextTableCell cell = table->cellAt(row, column);
    if (!cell.isValid())
        return -1;
    const int hit = hitFlow(cell.begin(), cell.end(), point, offset, accuracy);
    return hit >= 0 || accuracy == Qt::ExactHit ? hit : cell.firstPosition();
}

} // namespace qel
