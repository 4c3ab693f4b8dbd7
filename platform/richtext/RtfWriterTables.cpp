#include "platform/richtext/RtfDocumentWriter.h"

// Tables: rows and their definitions, cells, and nested rows kept as paragraphs.

namespace qel {

namespace {

// The words of an inner space given in twips on each side (left, top, right, bottom; -1 where none is given): the
// side's word and its unit, twips (\clpadl240\clpadfl3, \trpaddl108\trpaddfl3).
template <typename Sides> QString paddingWords(const char *word, const Sides &sides)
{
    static const char *const names[] = {"l", "t", "r", "b"};
    QString words;
    for (int i = 0; i < std::min<int>(static_cast<int>(sides.size()), 4); ++i) {
        if (sides[i] >= 0) {
            words += QLatin1Char('\\') + QLatin1String(word) + QLatin1String(names[i]) + QString::number(sides[i]);
            words += QLatin1Char('\\') + QLatin1String(word) + QLatin1Char('f') + QLatin1String(names[i])
                + QLatin1Char('3');
        }
    }
    return words;
}

} // namespace

QString RtfDocumentWriter::cellWords(const QTextFormat &format)
{
    QString words;
    if (const int valign = format.intProperty(RtfProp::CellVAlign); valign == 1)
        words += QLatin1String("\\clvertalc");
    else if (valign == 2)
        words += QLatin1String("\\clvertalb");
    const QStringList borders = format.property(RtfProp::CellBorders).toStringList();
    static const char *const sides[] = {"\\clbrdrt", "\\clbrdrl", "\\clbrdrb", "\\clbrdrr"};
    for (qsizetype i = 0; i < std::min<qsizetype>(borders.size(), 4); ++i) {
        const QStringList parts = borders[i].split(QLatin1Char(' '));
        if (parts.size() != 3)
            continue;
        // a side the file gave no kind keeps none: it is no line, in other readers as in ours
        words += QLatin1String(sides[i]);
        if (parts[0] != QLatin1String("-"))
            words += QLatin1Char('\\') + parts[0];
        words += QStringLiteral("\\brdrw%1").arg(parts[1].toInt());
        bool ok = false;
        const uint rgb = parts[2].toUInt(&ok, 16);
        if (ok)
            words += QStringLiteral("\\brdrcf%1").arg(colorIndex(rgb));
    }
    // the cell's inner space as the file gave it, in twips
    words += paddingWords("clpad", format.property(RtfProp::CellPadding).value<QList<int>>());
    if (format.hasProperty(RtfProp::CellBackground))
        words += QStringLiteral("\\clcbpat%1").arg(colorIndex(format.property(RtfProp::CellBackground).toUInt()));
    if (format.hasProperty(RtfProp::CellPatternColor))
        words += QStringLiteral("\\clcfpat%1").arg(colorIndex(format.property(RtfProp::CellPatternColor).toUInt()));
    if (format.hasProperty(RtfProp::CellShading))
        words += QStringLiteral("\\clshdng%1").arg(format.intProperty(RtfProp::CellShading));
    return words;
}

void RtfDocumentWriter::writeTable(QTextTable *table, int depth)
{
    const int rows = table->rows();
    const int columns = table->columns();
    const bool nested = depth > 1;
    const char *const cellEnd = nested ? "\\nestcell" : "\\cell";
    RtfTableRows defined(table);
    for (int r = 0; r < rows; ++r) {
        if (!nested && !m_whole) {
            const int rowStart = table->cellAt(r, 0).firstPosition();
            const int rowEnd = table->cellAt(r, columns - 1).lastPosition();
            if (rowEnd < m_from || rowStart > m_to)
                continue;
        }
        const RtfRowWords row = defined.words(r);
        QString definition = rowWords(row);
        const QList<QTextTableCell> cells = defined.cells(r);
        int lastX = row.left;
        for (const QTextTableCell &cell : cells) {
            const int span = std::max(cell.columnSpan(), 1);
            const int merge = cell.rowSpan() <= 1 ? MergeNone : cell.row() == r ? MergeFirst : MergeNext;
            definition += cellDefinition(cell.format(), merge, defined.boundary(cell), span, lastX);
        }
        // a nested row's definition follows its cells
        if (!nested)
            word(definition);
        for (const QTextTableCell &cell : std::as_const(cells)) {
            if (cell.row() != r) {
                // the lower part of a vertically merged cell has no content of its own
                bareCellEnd(depth, cellEnd);
                continue;
            }
            writeCell(cell, depth, cellEnd);
        }
        if (nested) {
            nestedRowEnd(definition);
        } else {
            m_body += "\\row";
            m_body += CrLf;
            m_needDelimiter = false;
        }
    }
}

QString RtfDocumentWriter::rowWords(const RtfRowWords &row)
{
    // a gap only where the file gave one: other readers add none where it is missing
    QString words = QStringLiteral("\\trowd");
    if (row.gap >= 0)
        words += QStringLiteral("\\trgaph%1").arg(row.gap);
    if (row.align == 1)
        words += QLatin1String("\\trqc");
    else if (row.align == 2)
        words += QLatin1String("\\trqr");
    if (row.left != 0)
        words += QStringLiteral("\\trleft%1").arg(row.left);
    if (row.header)
        words += QLatin1String("\\trhdr");
    if (row.height != 0)
        words += QStringLiteral("\\trrh%1").arg(row.height);
    words += paddingWords("trpadd", row.padding);
    return words;
}

QString RtfDocumentWriter::cellDefinition(
    const QTextFormat &format, int merge, std::optional<int> boundary, int span, int &lastX)
{
    QString words;
    if (merge == MergeFirst)
        words += QLatin1String("\\clvmgf");
    else if (merge == MergeNext)
        words += QLatin1String("\\clvmrg");
    words += cellWords(format);
    const int x = boundary.value_or(lastX + DefaultCellTwips * span);
    words += QStringLiteral("\\cellx%1").arg(x);
    lastX = x;
    return words;
}

void RtfDocumentWriter::bareCellEnd(int depth, const char *cellEnd)
{
    const RtfParaState bare;
    const QString props = paraProps(bare, depth);
    pard(props);
    m_paraProps = props;
    // a style's words reset the character format
    m_completeChar = m_completeChar || writtenParaStyle(bare) >= 0;
    m_body += cellEnd;
}

void RtfDocumentWriter::nestedRowEnd(const QString &definition)
{
    m_body += "{\\*\\nesttableprops";
    put(definition);
    m_body += "\\nestrow}";
    m_body += "{\\nonesttables\\par}";
    m_body += CrLf;
    m_needDelimiter = false;
    // a nested row's end ends its paragraphs' properties: the next paragraph states its own
    m_havePara = false;
}

void RtfDocumentWriter::writeFlatBlock(const QTextBlock &block, int depth, bool lastInCell)
{
    const QTextBlockFormat format = block.blockFormat();
    const int cellEnd = format.intProperty(RtfProp::NestCellEnd);
    if (cellEnd == 0 || (!lastInCell && block.next().blockFormat().intProperty(RtfProp::NestCellEnd) == cellEnd)) {
        writeBlock(block, depth, "\\par");
        return;
    }
    writeBlock(block, depth, "\\nestcell");
    const QList<QTextFormat> cells = format.property(RtfProp::NestRow).value<QList<QTextFormat>>();
    if (cells.isEmpty())
        return;
    const RtfRowWords row = tableRowsOf(cells.first().stringProperty(RtfProp::TableRows)).value(0);
    QString definition = rowWords(row);
    int lastX = row.left;
    for (const QTextFormat &cell : cells) {
        const std::optional<int> boundary
            = cell.hasProperty(RtfProp::CellX) ? std::optional(cell.intProperty(RtfProp::CellX)) : std::nullopt;
        definition += cellDefinition(cell, cell.intProperty(RtfProp::CellVMerge), boundary, 1, lastX);
    }
    nestedRowEnd(definition);
}

void RtfDocumentWriter::writeCell(const QTextTableCell &cell, int depth, const char *cellEnd)
{
    const int last = cell.lastPosition();
    for (auto it = cell.begin(); !it.atEnd(); ++it) {
        if (QTextFrame *child = it.currentFrame()) {
            if (auto *inner = qobject_cast<QTextTable *>(child))
                writeTable(inner, depth + 1);
            continue;
        }
        const QTextBlock block = it.currentBlock();
        // Qt keeps a paragraph before every table; an empty one that opens a cell is no paragraph of the text
        auto next = it;
        ++next;
        const int start = positionOf(block);
        if (start == cell.firstPosition() && block.length() == 1 && !next.atEnd() && next.currentFrame())
            continue;
        const bool lastBlock = start + block.length() - 1 >= last;
        if (const int flatDepth = block.blockFormat().intProperty(RtfProp::NestDepth); flatDepth > depth) {
            writeFlatBlock(block, flatDepth, lastBlock);
            // the cell around ends after the table its last paragraph belongs to
            if (lastBlock)
                bareCellEnd(depth, cellEnd);
            continue;
        }
        writeBlock(block, depth, lastBlock ? cellEnd : "\\par");
    }
}

} // namespace qel
