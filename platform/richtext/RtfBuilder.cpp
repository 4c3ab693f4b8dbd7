#include "platform/richtext/RtfBuilder.h"

#include "platform/richtext/ParagraphPieces.h"
#include "platform/richtext/RtfObjects.h"
#include "platform/richtext/RtfTableRows.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextTable>
#include <QUrl>
#include <algorithm>
#include <limits>

namespace qel {

namespace {

constexpr int MaxPictDecodeMegabytes = 128; // a picture that would need more is shown as a placeholder

// A row's own words as a table's format keeps them, with the given cell boundaries.
RtfRowWords definedRowWords(const RtfRow &row, const QList<int> &cellx)
{
    return {row.gap, row.left, row.height, row.header, cellx, row.align, row.padding.sides()};
}

// Whether a property of a cell's format is the cell's own (Qt's spans and borders, and the look kept for the
// writer) rather than its first paragraph mark's.
bool isCellProperty(int key)
{
    return (key >= QTextFormat::TableCellRowSpan && key <= QTextFormat::TableCellRightBorderBrush)
        || (key >= RtfProp::CellBorders && key <= RtfProp::CellVAlign) || key == RtfProp::CellPadding;
}

// A paragraph mark kept in a format that holds a table's number (the first paragraph of each cell, and the paragraph
// after the table, whose mark Qt keeps with the table's end) is that table's alone, one more for every table: it
// keeps only the properties that differ from a plain format's. Those left out read back as the same state, and Qt
// takes them from the document's plain default font.
QTextCharFormat tableMarkFormat(QTextCharFormat format)
{
    static const QTextCharFormat plain = charFormatOf(RtfCharState());
    for (const int key : {int(QTextFormat::FontCapitalization), int(QTextFormat::FontWeight),
             int(QTextFormat::FontItalic), int(QTextFormat::FontUnderline), int(QTextFormat::FontStrikeOut),
             int(QTextFormat::TextVerticalAlignment), int(QTextFormat::TextUnderlineStyle), RtfProp::Underline,
             RtfProp::OffsetTwips, RtfProp::Protected, RtfProp::Charset}) {
        if (format.hasProperty(key) && format.property(key) == plain.property(key))
            format.clearProperty(key);
    }
    return format;
}

// The format of a cell's first paragraph mark, which is the cell's own format: the mark's properties with the cell's
// over them.
QTextCharFormat cellMarkFormat(QTextCharFormat format, const QTextCharFormat &cell)
{
    format = tableMarkFormat(std::move(format));
    const QMap<int, QVariant> properties = cell.properties();
    for (auto it = properties.cbegin(); it != properties.cend(); ++it) {
        if (isCellProperty(it.key()))
            format.setProperty(it.key(), it.value());
    }
    // the cell's background and vertical alignment share their places with the mark's
    if (cell.hasProperty(RtfProp::CellBackground) || cell.hasProperty(RtfProp::CellShading))
        format.setBackground(cell.background());
    if (cell.hasProperty(RtfProp::CellVAlign))
        format.setVerticalAlignment(cell.verticalAlignment());
    return format;
}

// Sets the paragraph mark's format of the cursor's block. The first block of a table cell keeps its mark in the
// cell's own format, so the cell's spans and look are carried over: losing them would leave Qt's grid pointing at
// cells that no longer cover it. The table is named by the caller: inside the edit block that made it, the cursor
// does not know it yet.
void setMarkFormat(QTextCursor &cursor, const QTextCharFormat &format, QTextTable *table)
{
    if (table) {
        const QTextTableCell cell = table->cellAt(cursor.position());
        if (cell.isValid() && cell.firstPosition() == cursor.block().position()) {
            cursor.setBlockCharFormat(cellMarkFormat(format, cell.format()));
            return;
        }
    }
    // the mark of the paragraph after a table is kept in the format of the table's end
    if (cursor.block().charFormat().objectIndex() >= 0)
        cursor.setBlockCharFormat(tableMarkFormat(format));
    else
        cursor.setBlockCharFormat(format);
}

// How many tables hold the table's place, the table itself included.
int tableDepthOf(const QTextTable *table)
{
    int depth = 0;
    for (const QTextFrame *frame = table; frame; frame = frame->parentFrame()) {
        if (qobject_cast<const QTextTable *>(frame))
            ++depth;
    }
    return depth;
}

QImage placeholderImage()
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(QColor(0xE0, 0xE0, 0xE0));
    QPainter painter(&image);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawRect(0, 0, 31, 31);
    return image;
}

} // namespace

QTextCharFormat RtfFormatCache::chars(const RtfCharState &state)
{
    return find(m_chars, m_lastChars, state, [](const RtfCharState &s) { return charFormatOf(s); });
}

QTextBlockFormat RtfFormatCache::block(const RtfParaState &state)
{
    return find(m_blocks, m_lastBlock, state, [](const RtfParaState &s) {
        QTextBlockFormat format;
        applyParaState(format, s);
        return format;
    });
}

QTextTableCellFormat RtfFormatCache::cellLook(const RtfCellFormat &look)
{
    return find(m_looks, m_lastLook, look, [](const RtfCellFormat &l) {
        QTextTableCellFormat format;
        RtfBuilder::applyCellFormat(format, l);
        return format;
    });
}

template <typename State, typename Format, typename Make>
Format RtfFormatCache::find(
    std::vector<std::pair<State, Format>> &entries, std::size_t &last, const State &state, Make make)
{
    // runs mostly repeat the state of the one before
    if (last < entries.size() && entries[last].first == state)
        return entries[last].second;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].first == state) {
            last = i;
            return entries[i].second;
        }
    }
    // the oldest entry gives way
    if (entries.size() == Kept)
        entries.erase(entries.begin());
    entries.emplace_back(state, make(state));
    last = entries.size() - 1;
    return entries[last].second;
}

RtfBuilder::RtfBuilder(
    QTextCursor &cursor, bool whole, QTextTable *table, RtfFormatCache *formats, QHash<int, QTextBlock> *lateLists)
    : m_cursor(cursor)
    , m_whole(whole)
    , m_table(table ? table : cursor.currentTable())
    , m_depth(tableDepthOf(m_table))
    , m_restFormat(cursor.blockFormat())
    , m_formats(formats ? *formats : m_ownFormats)
    , m_lateLists(lateLists ? *lateLists : m_ownLateLists)
{
}

void RtfBuilder::build(const QList<RtfItem> &items)
{
    for (const RtfItem &item : items) {
        if (const auto *para = std::get_if<RtfPara>(&item)) {
            if (!m_first && m_previousEnded && para->ended) {
                // a new ended paragraph gets both its formats as it is made, not in two more changes after
                m_cursor.insertBlock(m_formats.block(para->para), m_formats.chars(para->mark));
                m_flat = false;
                noteLateList(*para);
                runs(*para);
            } else {
                if (!m_first && m_previousEnded)
                    newBlock();
                paragraph(*para, m_whole || m_first ? m_cursor.atBlockStart() : true);
            }
            m_previousEnded = para->ended;
        } else if (m_depth >= MaxLaidOutTableDepth) {
            flatTable(std::get<RtfTable>(item), m_depth + 1);
        } else {
            table(std::get<RtfTable>(item));
            m_previousEnded = false;
        }
        m_first = false;
    }
}

void RtfBuilder::finish()
{
    // the cell's own last paragraph follows a table shown as paragraphs, whose last one ends its row
    if (m_whole && m_flat)
        newBlock();
    // a final paragraph end of an inserted fragment is a paragraph break
    if (!m_whole && m_previousEnded)
        m_cursor.insertBlock(m_restFormat);
    m_previousEnded = false;
}

void RtfBuilder::listLate(const QHash<int, RtfParaState> &paragraphs)
{
    for (auto it = paragraphs.cbegin(); it != paragraphs.cend(); ++it) {
        const QTextBlock block = m_lateLists.value(it.key());
        if (!block.isValid())
            continue;
        // the block keeps what is its own beside the paragraph's state (its place in a table shown as paragraphs,
        // in a paragraph held in pieces)
        QTextBlockFormat format = block.blockFormat();
        applyParaState(format, *it);
        setParagraphFormat(block, format);
    }
    m_lateLists.clear();
}

void RtfBuilder::noteLateList(const RtfPara &para)
{
    // a paragraph that goes on in the block after an insertion keeps that block's format
    if (para.lateList > 0 && (m_whole || para.ended))
        m_lateLists.insert(para.lateList, m_cursor.block());
}

void RtfBuilder::newBlock()
{
    if (!m_flat) {
        // the rest of the block an insertion was made in keeps its format, and the paragraph that goes on in it takes
        // that (a pasted last paragraph without its end took the format of the pasted paragraph before it)
        if (m_whole)
            m_cursor.insertBlock();
        else
            m_cursor.insertBlock(m_restFormat);
        return;
    }
    QTextBlockFormat format = m_cursor.blockFormat();
    for (const int property : {RtfProp::NestDepth, RtfProp::NestCellEnd, RtfProp::NestRow})
        format.clearProperty(property);
    m_cursor.insertBlock(format);
    m_flat = false;
}

void RtfBuilder::paragraph(const RtfPara &para, bool setFormat)
{
    // the paragraph's format is set at its end too: a paragraph held in pieces gets it in all of them, each keeping
    // its place (the block where a paste starts can carry on a paragraph)
    if (setFormat && (m_whole || para.ended))
        setParagraphFormat(m_cursor.block(), m_formats.block(para.para));
    noteLateList(para);
    if (para.ended || para.runs.isEmpty())
        setMarkFormat(m_cursor, m_formats.chars(para.mark), m_table);
    runs(para);
}

void RtfBuilder::runs(const RtfPara &para)
{
    for (const RtfRun &run : para.runs) {
        if (run.pict) {
            picture(*run.pict, run);
            continue;
        }
        QTextCharFormat format = runFormat(run);
        if (run.marker) {
            format.setObjectType(MarkerObjectType);
            format.setProperty(RtfProp::Kept, run.kept);
            format.setProperty(RtfProp::MarkerKind, static_cast<int>(*run.marker));
            setListsKey(format);
        }
        if (run.marker)
            m_cursor.insertText(run.text, format);
        else
            insertInPieces(m_cursor, run.text, format);
    }
}

QTextCharFormat RtfBuilder::runFormat(const RtfRun &run)
{
    QTextCharFormat format = m_formats.chars(run.chr);
    if (run.fields.isEmpty())
        return format;
    format.setProperty(RtfProp::Fields, run.fields);
    setListsKey(format);
    for (qsizetype i = run.fields.size() - 1; i >= 0; --i) {
        const QString &entry = run.fields[i];
        const KeptRtf instruction = KeptRtf::fromSerialized(entry.mid(entry.indexOf(FieldIdSeparator) + 1));
        const QString target = hyperlinkTarget(keptPlainText(instruction));
        if (!target.isEmpty()) {
            format.setAnchor(true);
            format.setAnchorHref(target);
            break;
        }
    }
    return format;
}

void RtfBuilder::picture(const RtfPict &pict, const RtfRun &run)
{
    QTextImageFormat format;
    format.merge(runFormat(run));
    QImage image;
    QSize goal(pict.goalWidth, pict.goalHeight);
    if (pict.verbatim.isEmpty()) {
        // the declared size of a picture is not trusted: a bounded decoder turns a huge one into a placeholder
        QBuffer buffer;
        buffer.setData(pict.data);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, pict.kind == QLatin1String("jpegblip") ? "JPG" : "PNG");
        reader.setAllocationLimit(MaxPictDecodeMegabytes);
        const QSize size = reader.size();
        if (size.isValid() && qint64(size.width()) * size.height() * 4 <= qint64(MaxPictDecodeMegabytes) << 20)
            image = reader.read();
    } else if (pict.kind == QLatin1String("object")) {
        // an object shows the picture of its result, as readers that cannot run it do
        if (const auto shown = objectResultPicture(pict.verbatim)) {
            image = shown->image;
            goal = shown->goalTwips;
        }
    }
    if (image.isNull())
        image = placeholderImage();
    const QString name = QStringLiteral("rtfimage:%1").arg(++s_imageCounter);
    m_cursor.document()->addResource(QTextDocument::ImageResource, QUrl(name), image);
    format.setName(name);
    const int goalWidth = goal.width() > 0 ? goal.width() : vbRoundTwips(image.width());
    const int goalHeight = goal.height() > 0 ? goal.height() : vbRoundTwips(image.height());
    format.setWidth(goalWidth / TwipsPerLayoutPixel);
    format.setHeight(goalHeight / TwipsPerLayoutPixel);
    if (!pict.verbatim.isEmpty()) {
        format.setProperty(RtfProp::Verbatim, pict.verbatim);
    } else {
        format.setProperty(RtfProp::PictKind, pict.kind);
        format.setProperty(RtfProp::PictData, pict.data);
        format.setProperty(RtfProp::PictWidth, pict.width > 0 ? pict.width : image.width());
        format.setProperty(RtfProp::PictHeight, pict.height > 0 ? pict.height : image.height());
        format.setProperty(RtfProp::PictGoalWidth, goalWidth);
        format.setProperty(RtfProp::PictGoalHeight, goalHeight);
        if (!pict.groups.isEmpty())
            format.setProperty(RtfProp::PictGroups, pict.groups);
    }
    m_cursor.insertImage(format);
}

int RtfBuilder::vbRoundTwips(int pixels)
{
    return static_cast<int>(pixels * TwipsPerLayoutPixel);
}

RtfBuilder::Layout RtfBuilder::layoutOf(const RtfTable &table)
{
    Layout layout;
    QList<QList<int>> bounds;
    QList<int> all;
    int leftmost = std::numeric_limits<int>::max();
    for (const RtfRow &row : table.rows) {
        QList<int> own;
        for (const int x : row.cellx)
            own.append(own.isEmpty() ? x : std::max(x, own.last() + 1));
        all += own;
        bounds.append(std::move(own));
        leftmost = std::min(leftmost, row.left);
    }
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    const bool aligned = all.size() <= MaxTableColumns;
    if (aligned) {
        layout.columns = std::max(static_cast<int>(all.size()), 1);
        int lastX = std::min(leftmost, all.isEmpty() ? leftmost : all.first());
        layout.left = lastX;
        for (const int x : std::as_const(all)) {
            layout.widths.append(x - lastX);
            lastX = x;
        }
    } else {
        for (const RtfRow &row : table.rows)
            layout.columns = std::max(layout.columns, static_cast<int>(row.cells.size()));
        const RtfRow &first = table.rows.first();
        int lastX = first.left;
        layout.left = lastX;
        for (int c = 0; c < layout.columns; ++c) {
            const int x = c < first.cellx.size() ? first.cellx[c] : lastX + DefaultCellTwips;
            layout.widths.append(std::max(x - lastX, 0));
            lastX = x;
        }
    }
    for (qsizetype r = 0; r < table.rows.size(); ++r) {
        QList<Placement> placements;
        const int cells = static_cast<int>(table.rows[r].cells.size());
        int next = 0;
        for (int c = 0; c < cells; ++c) {
            int end = next; // the last column the cell covers
            if (aligned) {
                const auto at = std::lower_bound(all.cbegin(), all.cend(), bounds[r][c]);
                end = std::max(static_cast<int>(at - all.cbegin()), next);
            }
            if (c == cells - 1)
                end = layout.columns - 1;
            placements.append({next, end - next + 1});
            next = end + 1;
        }
        layout.rows.append(std::move(placements));
    }
    return layout;
}

void RtfBuilder::table(const RtfTable &table)
{
    const Layout layout = layoutOf(table);
    const int columns = layout.columns;
    QTextTableFormat format;
    // the lines are the cells' own borders, and the space inside them the cells' own padding: the table adds none
    format.setBorder(0);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_None);
    format.setCellSpacing(0);
    format.setCellPadding(0);
    QList<QTextLength> widths;
    for (const int twips : layout.widths)
        widths.append(QTextLength(QTextLength::FixedLength, std::max(twips, 0) / TwipsPerLayoutPixel));
    format.setColumnWidthConstraints(widths);
    // the first row places the table: by its alignment, or from the margin by its left edge
    const RtfRow &first = table.rows.first();
    format.setAlignment(first.align == 1 ? Qt::AlignHCenter : first.align == 2 ? Qt::AlignRight : Qt::AlignLeft);
    if (first.align == 0 && layout.left != 0)
        format.setLeftMargin(layout.left / TwipsPerLayoutPixel);
    QList<RtfRowWords> rows;
    for (const RtfRow &row : table.rows)
        rows.append(definedRowWords(row, row.cellx));
    format.setProperty(RtfProp::TableRows, tableRowsText(rows));
    QTextTable *qtable = m_cursor.insertTable(static_cast<int>(table.rows.size()), columns, format);
    // Cells are merged while they are empty, so that Qt moves neither text nor paragraph formats between them;
    // the text of a cell merged into the one above is added below that cell's own.
    for (int r = 0; r < table.rows.size(); ++r) {
        for (const Placement &place : layout.rows[r]) {
            if (place.span > 1)
                qtable->mergeCells(r, place.column, 1, place.span);
        }
    }
    mergeVertically(table, layout, qtable);
    int headerRows = 0;
    while (headerRows < table.rows.size() && table.rows[headerRows].header)
        ++headerRows;
    if (headerRows > 0) {
        QTextTableFormat withHeader = qtable->format();
        withHeader.setHeaderRowCount(headerRows);
        qtable->setFormat(withHeader);
    }
    QList<QList<RtfCell>> contents;
    for (const RtfRow &row : table.rows)
        contents.append(row.cells);
    const auto originOf = [&](int r, int c) -> std::pair<int, int> {
        const QTextTableCell cell = qtable->cellAt(r, layout.rows[r][c].column);
        const QList<Placement> &above = layout.rows[cell.row()];
        for (int i = 0; i < above.size(); ++i) {
            if (above[i].column == cell.column())
                return {cell.row(), i};
        }
        return {r, c};
    };
    for (int r = 0; r < table.rows.size(); ++r) {
        for (int c = 0; c < table.rows[r].cells.size(); ++c) {
            const auto [row, index] = originOf(r, c);
            if (row != r && hasText(table.rows[r].cells[c]))
                appendCell(contents[row][index], table.rows[r].cells[c]);
        }
    }
    for (int r = 0; r < table.rows.size(); ++r) {
        const RtfRow &row = table.rows[r];
        for (int c = 0; c < row.cells.size(); ++c) {
            if (originOf(r, c) != std::pair(r, c))
                continue;
            const QTextTableCell cell = qtable->cellAt(r, layout.rows[r][c].column);
            QTextCursor cellCursor = cell.firstCursorPosition();
            cellCursor.setBlockFormat(m_formats.block(RtfParaState()));
            // the cell's format is set once, as its first paragraph will leave it: a document keeps every format it
            // was ever given, and a cell's holds its table's number, so each one set on the way would be the table's
            QTextCharFormat look = cell.format();
            look.merge(m_formats.cellLook(row.formats.value(c)));
            // the row's padding is the space inside each cell that gives none of its own on a side, and the row's
            // gap the space left and right where neither gives any
            static const int paddingKeys[4] = {QTextFormat::TableCellLeftPadding, QTextFormat::TableCellTopPadding,
                QTextFormat::TableCellRightPadding, QTextFormat::TableCellBottomPadding};
            for (int side = 0; side < 4; ++side) {
                if (const int twips = row.padding.side(side); twips >= 0 && !look.hasProperty(paddingKeys[side]))
                    look.setProperty(paddingKeys[side], twips / TwipsPerLayoutPixel);
            }
            if (row.gap > 0) {
                for (const int key : {QTextFormat::TableCellLeftPadding, QTextFormat::TableCellRightPadding}) {
                    if (!look.hasProperty(key))
                        look.setProperty(key, row.gap / TwipsPerLayoutPixel);
                }
            }
            const QList<RtfItem> &items = contents[r][c].items;
            cellCursor.setBlockCharFormat(cellMarkFormat(m_formats.chars(firstMarkOf(items)), look));
            RtfBuilder inner(cellCursor, true, qtable, &m_formats, &m_lateLists);
            // the frames of a table made in the edit block that is open do not know their parents yet
            inner.m_depth = m_depth + 1;
            inner.build(items);
            inner.finish();
        }
    }
    m_cursor.setPosition(qtable->lastPosition() + 1);
}

void RtfBuilder::flatTable(const RtfTable &table, int depth)
{
    for (const RtfRow &row : table.rows) {
        for (qsizetype c = 0; c < row.cells.size(); ++c) {
            const RtfRow *rowEnd = c == row.cells.size() - 1 ? &row : nullptr;
            const QList<RtfItem> &items = row.cells[c].items;
            for (qsizetype i = 0; i < items.size(); ++i) {
                if (const auto *para = std::get_if<RtfPara>(&items[i])) {
                    const bool cellEnd = i == items.size() - 1;
                    flatParagraph(*para, depth, cellEnd, cellEnd ? rowEnd : nullptr);
                } else {
                    flatTable(std::get<RtfTable>(items[i]), depth + 1);
                }
            }
            // a cell without a paragraph of its own to end it gets an empty one
            if (items.isEmpty() || !std::holds_alternative<RtfPara>(items.last()))
                flatParagraph(RtfPara(), depth, true, rowEnd);
        }
    }
}

void RtfBuilder::flatParagraph(const RtfPara &para, int depth, bool cellEnd, const RtfRow *rowEnd)
{
    QTextBlockFormat format = m_formats.block(para.para);
    format.setProperty(RtfProp::NestDepth, depth);
    if (cellEnd)
        format.setProperty(RtfProp::NestCellEnd, ++s_cellEnds);
    if (rowEnd) {
        QList<QTextFormat> cells;
        for (qsizetype c = 0; c < rowEnd->cells.size(); ++c) {
            QTextTableCellFormat cell;
            applyRowCell(cell, *rowEnd, c);
            if (const int merge = rowEnd->vmerge.value(c, MergeNone); merge != MergeNone)
                cell.setProperty(RtfProp::CellVMerge, merge);
            cells.append(cell);
        }
        format.setProperty(RtfProp::NestRow, QVariant::fromValue(cells));
    }
    // each paragraph of the table is a block of its own, and text before the table stays out of it
    if ((!m_first && m_previousEnded) || !m_cursor.atBlockStart()) {
        m_cursor.insertBlock(format, m_formats.chars(para.mark));
    } else {
        m_cursor.setBlockFormat(format);
        setMarkFormat(m_cursor, m_formats.chars(para.mark), m_table);
    }
    noteLateList(para);
    runs(para);
    m_first = false;
    m_previousEnded = true;
    m_flat = true;
}

const RtfCharState &RtfBuilder::firstMarkOf(const QList<RtfItem> &items) const
{
    // a paragraph gives its block its mark where it ends or is empty (paragraph())
    if (!items.isEmpty()) {
        if (const auto *para = std::get_if<RtfPara>(&items.first()); para && (para->ended || para->runs.isEmpty()))
            return para->mark;
    }
    return m_state;
}

void RtfBuilder::applyRowCell(QTextTableCellFormat &format, const RtfRow &row, qsizetype c)
{
    format.setProperty(RtfProp::CellX, row.cellx[c]);
    // the row's words on its first cell, as a table keeps them, the boundaries being on each cell
    if (c == 0)
        format.setProperty(RtfProp::TableRows, tableRowsText({definedRowWords(row, {})}));
    applyCellFormat(format, row.formats.value(c));
}

void RtfBuilder::mergeVertically(const RtfTable &table, const Layout &layout, QTextTable *qtable)
{
    const auto markOf
        = [](const RtfRow &row, qsizetype c) { return c < row.vmerge.size() ? row.vmerge[c] : MergeNone; };
    // the cell of a row that covers exactly the given columns and is marked to continue a merge
    const auto continues = [&](int r, const Placement &place) {
        const QList<Placement> &placements = layout.rows[r];
        for (qsizetype c = 0; c < placements.size(); ++c) {
            if (placements[c].column == place.column)
                return placements[c].span == place.span && markOf(table.rows[r], c) == MergeNext;
        }
        return false;
    };
    for (int r = 0; r < table.rows.size(); ++r) {
        const RtfRow &row = table.rows[r];
        for (qsizetype c = 0; c < row.cells.size(); ++c) {
            if (markOf(row, c) != MergeFirst)
                continue;
            const Placement place = layout.rows[r][c];
            int last = r;
            while (last + 1 < table.rows.size() && continues(last + 1, place))
                ++last;
            // only a clean rectangle of cells not yet merged downwards is merged: Qt does not check this itself
            bool clean = place.column + place.span <= qtable->columns();
            for (int below = r; clean && below <= last; ++below) {
                const QTextTableCell cell = qtable->cellAt(below, place.column);
                clean = cell.isValid() && cell.row() == below && cell.column() == place.column && cell.rowSpan() == 1
                    && cell.columnSpan() == place.span;
            }
            if (last == r || !clean)
                continue;
            qtable->mergeCells(r, place.column, last - r + 1, place.span);
        }
    }
}

void RtfBuilder::applyCellFormat(QTextTableCellFormat &format, const RtfCellFormat &cell)
{
    if (cell.borders != RtfCellFormat().borders) {
        format.setProperty(RtfProp::CellBorders, cell.borders);
        const auto side = [&](int index, auto setWidth, auto setStyle, auto setBrush) {
            const QStringList parts = cell.borders[index].split(QLatin1Char(' '));
            if (parts.size() != 3)
                return;
            // a side without a kind, or of the kinds that say no line, draws nothing
            const bool none = parts[0] == QLatin1String("-") || parts[0] == QLatin1String("brdrnone")
                || parts[0] == QLatin1String("brdrtbl") || parts[0] == QLatin1String("brdrnil");
            if (none) {
                (format.*setWidth)(0);
                (format.*setStyle)(QTextFrameFormat::BorderStyle_None);
                return;
            }
            (format.*setWidth)(std::max(parts[1].toInt() / TwipsPerLayoutPixel, 1.0));
            (format.*setStyle)(parts[0] == QLatin1String("brdrdot") ? QTextFrameFormat::BorderStyle_Dotted
                    : parts[0] == QLatin1String("brdrdash")         ? QTextFrameFormat::BorderStyle_Dashed
                    : parts[0] == QLatin1String("brdrdb")           ? QTextFrameFormat::BorderStyle_Double
                                                                    : QTextFrameFormat::BorderStyle_Solid);
            bool ok = false;
            const uint rgb = parts[2].toUInt(&ok, 16);
            (format.*setBrush)(ok ? QColor::fromRgb(rgb) : QColor(Qt::black));
        };
        side(0, &QTextTableCellFormat::setTopBorder, &QTextTableCellFormat::setTopBorderStyle,
            &QTextTableCellFormat::setTopBorderBrush);
        side(1, &QTextTableCellFormat::setLeftBorder, &QTextTableCellFormat::setLeftBorderStyle,
            &QTextTableCellFormat::setLeftBorderBrush);
        side(2, &QTextTableCellFormat::setBottomBorder, &QTextTableCellFormat::setBottomBorderStyle,
            &QTextTableCellFormat::setBottomBorderBrush);
        side(3, &QTextTableCellFormat::setRightBorder, &QTextTableCellFormat::setRightBorderStyle,
            &QTextTableCellFormat::setRightBorderBrush);
    }
    if (cell.background || cell.shading > 0) {
        // shading lays the pattern colour (black unless named) over the background by its percentage
        const QColor back = cell.background ? QColor::fromRgb(*cell.background) : QColor(Qt::white);
        const QColor over = cell.pattern ? QColor::fromRgb(*cell.pattern) : QColor(Qt::black);
        const double share = cell.shading / 10000.0;
        const auto mix = [share](int b, int o) { return static_cast<int>(b + (o - b) * share + 0.5); };
        format.setBackground(
            QColor(mix(back.red(), over.red()), mix(back.green(), over.green()), mix(back.blue(), over.blue())));
        if (cell.background)
            format.setProperty(RtfProp::CellBackground, static_cast<uint>(*cell.background));
        if (cell.shading > 0)
            format.setProperty(RtfProp::CellShading, cell.shading);
        if (cell.pattern)
            format.setProperty(RtfProp::CellPatternColor, static_cast<uint>(*cell.pattern));
    }
    if (cell.padding != RtfPadding()) {
        // a side's padding counts in twips only; without its unit it gives way to the row's, as in other readers
        static const int keys[4] = {QTextFormat::TableCellLeftPadding, QTextFormat::TableCellTopPadding,
            QTextFormat::TableCellRightPadding, QTextFormat::TableCellBottomPadding};
        QList<int> kept;
        for (int side = 0; side < 4; ++side) {
            const int given = cell.padding.side(side);
            kept.append(given);
            if (given >= 0)
                format.setProperty(keys[side], given / TwipsPerLayoutPixel);
        }
        format.setProperty(RtfProp::CellPadding, QVariant::fromValue(kept));
    }
    if (cell.valign != 0) {
        format.setProperty(RtfProp::CellVAlign, cell.valign);
        format.setVerticalAlignment(cell.valign == 1 ? QTextCharFormat::AlignMiddle : QTextCharFormat::AlignBottom);
    }
}

} // namespace qel
