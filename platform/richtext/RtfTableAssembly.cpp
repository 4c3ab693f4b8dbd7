#include "platform/richtext/RtfTableAssembly.h"

#include "platform/richtext/RtfColorTable.h"
#include "platform/richtext/RtfWordTable.h"

#include <QString>
#include <QStringList>
#include <algorithm>

namespace qel {

namespace {

// A word of a cell's or a row's padding: the four sides' numbers (left, top, right, bottom) come first in the
// words' order, then their four units.
void paddingWord(RtfPadding &padding, RtfWordId id, RtfWordId first, int param)
{
    const int index = static_cast<int>(id) - static_cast<int>(first);
    if (index < 4)
        padding.twips[index] = std::clamp(param, 0, 31680);
    else
        padding.unit[index - 4] = param == 3 ? 3 : 0;
}

} // namespace

RtfTableAssembly::Context *RtfTableAssembly::definingTable(int depth)
{
    // outside tables, the definition the next table starts with
    if (m_tables.isEmpty())
        return &m_outside;
    return &m_tables[std::clamp(depth, 1, static_cast<int>(m_tables.size())) - 1];
}

void RtfTableAssembly::appendItem(RtfItem item)
{
    if (m_tables.isEmpty())
        m_items.append(std::move(item));
    else
        m_tables.last().cell.items.append(std::move(item));
}

// Opens or closes tables so that the innermost open one is at the given depth. Text of the paragraph so far stays a
// paragraph of its own before a row definition; where a paragraph, cell or row ends, it belongs to the new cell
// (the row's definition may follow its cells).
void RtfTableAssembly::setDepth(int depth, bool textBefore)
{
    while (static_cast<int>(m_tables.size()) > depth)
        closeTable();
    while (static_cast<int>(m_tables.size()) < depth) {
        const bool outermost = m_tables.isEmpty();
        if (textBefore && m_paragraphs.hasParagraph())
            appendItem(m_paragraphs.takeParagraph(false));
        Context table;
        if (outermost) {
            // a definition read outside tables is the first row's
            table.rowDef = m_outside.rowDef;
            table.pendingVMerge = m_outside.pendingVMerge;
            table.pendingHMerge = m_outside.pendingHMerge;
            table.pendingFormat = m_outside.pendingFormat;
        }
        m_tables.append(std::move(table));
    }
}

void RtfTableAssembly::paragraphEnd(int depth)
{
    setDepth(depth);
    if (depth > 0)
        releaseHeld(m_tables.last());
    appendItem(m_paragraphs.takeParagraph(true));
}

void RtfTableAssembly::cellEnd(int depth)
{
    setDepth(depth);
    Context &table = m_tables.last();
    releaseHeld(table);
    table.cell.items.append(m_paragraphs.takeParagraph(false));
    table.rowCells.append(std::move(table.cell));
    table.cell = RtfCell();
}

void RtfTableAssembly::rowDefinition(int depth)
{
    setDepth(depth, true);
    Context &table = m_tables.last();
    const bool text = m_paragraphs.hasParagraph();
    if (!table.rowCells.isEmpty() && !text && table.cell.items.isEmpty() && !table.held) {
        // the row's cells are in; its definition may come again before its end
        RtfRow held = table.rowDef;
        held.cells = std::move(table.rowCells);
        table.rowCells.clear();
        table.held = std::move(held);
    } else if (!table.rowCells.isEmpty() || text || !table.cell.items.isEmpty()) {
        // a new definition while a row has cells closes that row first
        rowEnd(depth);
    }
    Context &current = m_tables.last();
    current.rowDef = RtfRow();
    current.pendingVMerge = MergeNone;
    current.pendingHMerge = MergeNone;
    current.pendingFormat = RtfCellFormat();
}

// Cells come after a held row: that row ends with the definition it had.
void RtfTableAssembly::releaseHeld(Context &table)
{
    if (!table.held)
        return;
    RtfRow row = std::move(*table.held);
    table.held.reset();
    addRow(table, std::move(row));
}

void RtfTableAssembly::rowEnd(int depth, bool takeText)
{
    setDepth(depth);
    Context &table = m_tables.last();
    // content after the last cell end belongs to one more cell
    if ((takeText && m_paragraphs.hasParagraph()) || !table.cell.items.isEmpty()) {
        releaseHeld(table);
        if (takeText)
            table.cell.items.append(m_paragraphs.takeParagraph(false));
        table.rowCells.append(std::move(table.cell));
        table.cell = RtfCell();
    }
    RtfRow row = table.rowDef;
    if (table.held && table.rowCells.isEmpty()) {
        // the definition given again at the row's end is the row's own; without cell boundaries the first one
        RtfRow held = std::move(*table.held);
        table.held.reset();
        if (row.cellx.isEmpty())
            row = held;
        row.cells = std::move(held.cells);
    } else {
        releaseHeld(table);
        row.cells = std::move(table.rowCells);
    }
    table.rowCells.clear();
    addRow(table, std::move(row));
}

void RtfTableAssembly::addRow(Context &table, RtfRow row)
{
    if (row.cellx.isEmpty())
        row.cellx.append(row.left + DefaultCellTwips);
    if (row.cellx.size() > MaxTableColumns)
        row.cellx.resize(MaxTableColumns);
    row.vmerge.resize(row.cellx.size());
    row.hmerge.resize(row.cellx.size());
    row.formats.resize(row.cellx.size());
    const qsizetype defined = row.cellx.size();
    // extra cells merge into the last defined cell, each added once in turn
    if (row.cells.size() > defined) {
        RtfCell &last = row.cells[defined - 1];
        for (qsizetype i = defined; i < row.cells.size(); ++i)
            appendCell(last, std::as_const(row.cells)[i]);
        row.cells.resize(defined);
    }
    while (row.cells.size() < defined)
        row.cells.append(RtfCell());
    // a cell merged with the one before it widens that cell to its own boundary; text it holds is kept
    for (qsizetype i = row.cells.size() - 1; i > 0; --i) {
        if (row.hmerge[i] != MergeNext)
            continue;
        row.cellx[i - 1] = row.cellx[i];
        if (hasText(row.cells[i]))
            appendCell(row.cells[i - 1], row.cells[i]);
        row.cells.removeAt(i);
        row.cellx.removeAt(i);
        row.vmerge.removeAt(i);
        row.hmerge.removeAt(i);
        row.formats.removeAt(i);
    }
    table.table.rows.append(std::move(row));
}

// Closes the innermost table; it becomes an item of the cell around it or of the document.
void RtfTableAssembly::closeTable()
{
    Context &table = m_tables.last();
    if (!table.rowCells.isEmpty() || !table.cell.items.isEmpty() || table.held)
        rowEnd(static_cast<int>(m_tables.size()), false);
    RtfTable done = std::move(m_tables.last().table);
    if (m_tables.size() == 1) {
        // the last definition holds on for a table that follows without one
        m_outside = Context();
        m_outside.rowDef = m_tables.last().rowDef;
        m_outside.rowDef.cells.clear();
        m_outside.pendingVMerge = m_tables.last().pendingVMerge;
        m_outside.pendingHMerge = m_tables.last().pendingHMerge;
        m_outside.pendingFormat = m_tables.last().pendingFormat;
    }
    m_tables.removeLast();
    if (!done.rows.isEmpty())
        appendItem(std::move(done));
}

void RtfTableAssembly::finish(int depth)
{
    if (!m_tables.isEmpty() && m_paragraphs.hasParagraph() && depth > 0) {
        Context &table = m_tables.last();
        table.cell.items.append(m_paragraphs.takeParagraph(false));
        table.rowCells.append(std::move(table.cell));
        table.cell = RtfCell();
    }
    while (!m_tables.isEmpty())
        closeTable();
    if (m_paragraphs.hasParagraph())
        m_items.append(m_paragraphs.takeParagraph(false));
}

bool RtfTableAssembly::definitionWord(const RtfWord &word, QLatin1String name, bool hasParam, int param, int depth,
    int &borderSide, const RtfColorTable &colors)
{
    Context *table = definingTable(depth);
    RtfRow &def = table->rowDef;
    RtfCellFormat &cell = table->pendingFormat;
    switch (word.id) {
    case RtfWordId::Cellx:
        def.cellx.append(std::clamp(param, -31680, 31680 * 4));
        def.vmerge.append(table->pendingVMerge);
        def.hmerge.append(table->pendingHMerge);
        def.formats.append(cell);
        table->pendingVMerge = MergeNone;
        table->pendingHMerge = MergeNone;
        table->pendingFormat = RtfCellFormat();
        borderSide = -1;
        break;
    case RtfWordId::Clvmgf:
        table->pendingVMerge = MergeFirst;
        break;
    case RtfWordId::Clvmrg:
        table->pendingVMerge = MergeNext;
        break;
    case RtfWordId::Clmgf:
        table->pendingHMerge = MergeFirst;
        break;
    case RtfWordId::Clmrg:
        table->pendingHMerge = MergeNext;
        break;
    case RtfWordId::Trgaph:
        def.gap = std::clamp(param, 0, 31680);
        break;
    case RtfWordId::Trleft:
        def.left = std::clamp(param, -31680, 31680);
        break;
    case RtfWordId::Trrh:
        def.height = std::clamp(param, -31680, 31680);
        break;
    case RtfWordId::Trhdr:
        def.header = !hasParam || param != 0;
        break;
    case RtfWordId::Trql:
    case RtfWordId::Trqc:
    case RtfWordId::Trqr:
        def.align = word.id == RtfWordId::Trqc ? 1 : word.id == RtfWordId::Trqr ? 2 : 0;
        break;
    case RtfWordId::Trpaddl:
    case RtfWordId::Trpaddt:
    case RtfWordId::Trpaddr:
    case RtfWordId::Trpaddb:
    case RtfWordId::Trpaddfl:
    case RtfWordId::Trpaddft:
    case RtfWordId::Trpaddfr:
    case RtfWordId::Trpaddfb:
        paddingWord(def.padding, word.id, RtfWordId::Trpaddl, param);
        break;
    case RtfWordId::Clpadl:
    case RtfWordId::Clpadt:
    case RtfWordId::Clpadr:
    case RtfWordId::Clpadb:
    case RtfWordId::Clpadfl:
    case RtfWordId::Clpadft:
    case RtfWordId::Clpadfr:
    case RtfWordId::Clpadfb:
        paddingWord(cell.padding, word.id, RtfWordId::Clpadl, param);
        break;
    case RtfWordId::Clvertalt:
        cell.valign = 0;
        break;
    case RtfWordId::Clvertalc:
        cell.valign = 1;
        break;
    case RtfWordId::Clvertalb:
        cell.valign = 2;
        break;
    case RtfWordId::Clcbpat:
        cell.background = colors.color(param);
        break;
    case RtfWordId::Clcfpat:
        cell.pattern = colors.color(param);
        break;
    case RtfWordId::Clshdng:
        cell.shading = std::clamp(param, 0, 10000);
        break;
    case RtfWordId::Clbrdrt:
    case RtfWordId::Clbrdrl:
    case RtfWordId::Clbrdrb:
    case RtfWordId::Clbrdrr:
        // the sides in the order the cell keeps them: top, left, bottom, right
        borderSide = word.id == RtfWordId::Clbrdrt ? 0
            : word.id == RtfWordId::Clbrdrl        ? 1
            : word.id == RtfWordId::Clbrdrb        ? 2
                                                   : 3;
        cell.borders[borderSide] = QStringLiteral("- 0 -"); // no kind yet: no line
        break;
        break;
    case RtfWordId::Brdrw:
    case RtfWordId::Brdrcf:
    case RtfWordId::OtherBorder:
    case RtfWordId::RowBorder:
    case RtfWordId::BorderKind:
        borderWord(word, name, hasParam, param, borderSide, colors, cell);
        break;
    default:
        return false;
    }
    return true;
}

// A border of the current cell side: "style width colour".
void RtfTableAssembly::borderWord(const RtfWord &word, QLatin1String name, bool hasParam, int param, int &borderSide,
    const RtfColorTable &colors, RtfCellFormat &cell)
{
    if (word.id == RtfWordId::RowBorder || word.id == RtfWordId::OtherBorder) {
        borderSide = -1; // borders of rows and paragraphs are not kept
        return;
    }
    if (borderSide < 0)
        return;
    // the parts as they stand, read in place (a table has a dozen of these words to a cell); a border of other than
    // three parts is a plain line again
    QString &border = cell.borders[borderSide];
    const qsizetype first = border.indexOf(QLatin1Char(' '));
    const qsizetype second = border.indexOf(QLatin1Char(' '), first + 1);
    const bool threeParts = first >= 0 && second >= 0 && border.indexOf(QLatin1Char(' '), second + 1) < 0;
    QStringView style = threeParts ? QStringView(border).first(first) : QStringView(u"brdrs");
    QStringView width = threeParts ? QStringView(border).sliced(first + 1, second - first - 1) : QStringView(u"0");
    QStringView colour = threeParts ? QStringView(border).sliced(second + 1) : QStringView(u"-");
    QString given;
    if (word.id == RtfWordId::Brdrw) {
        given = QString::number(std::clamp(param, 0, 255));
        width = given;
    } else if (word.id == RtfWordId::Brdrcf) {
        const std::optional<QRgb> c = colors.color(param);
        given = c ? QString::number(*c & 0xFFFFFF, 16) : QStringLiteral("-");
        colour = given;
    } else if (!hasParam && name.size() > 4) {
        given = name; // the line's kind: brdrs, brdrdb, brdrth, brdrdot, brdrdash, brdrnone…
        style = given;
    }
    QString written;
    written.reserve(style.size() + width.size() + colour.size() + 2);
    written.append(style).append(QLatin1Char(' ')).append(width).append(QLatin1Char(' ')).append(colour);
    border = written;
}

} // namespace qel
