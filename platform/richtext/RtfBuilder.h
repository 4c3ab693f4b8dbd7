#pragma once

#include "platform/richtext/RtfItems.h"

#include <QHash>
#include <QList>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextTableCellFormat>
#include <cstddef>
#include <utility>
#include <vector>

class QTextCursor;
class QTextTable;
class QTextTableCellFormat;

namespace qel {

// The Qt formats of the reader's states, each made once: a document uses few distinct states, and making a format
// sets each of its many properties anew.
class RtfFormatCache final
{
public:
    QTextCharFormat chars(const RtfCharState &state);
    QTextBlockFormat block(const RtfParaState &state);
    // A cell's look as the properties of a cell format: the cells that look alike share their values (borders,
    // brushes) instead of each holding its own.
    QTextTableCellFormat cellLook(const RtfCellFormat &look);

private:
    static constexpr std::size_t Kept = 16;
    template <typename State, typename Format, typename Make>
    static Format find(
        std::vector<std::pair<State, Format>> &entries, std::size_t &last, const State &state, Make make);

    std::vector<std::pair<RtfCharState, QTextCharFormat>> m_chars;
    std::vector<std::pair<RtfParaState, QTextBlockFormat>> m_blocks;
    std::vector<std::pair<RtfCellFormat, QTextTableCellFormat>> m_looks;
    std::size_t m_lastChars = 0;
    std::size_t m_lastBlock = 0;
    std::size_t m_lastLook = 0;
};

// Builds the Qt document from what the parser reads: paragraphs and tables added at a cursor, a batch at a time.
class RtfBuilder final
{
public:
    // The table is the one the cursor is in (given when the table is being built, else found). The formats are
    // those of the builder this one builds a part for, if any.
    RtfBuilder(QTextCursor &cursor, bool whole, QTextTable *table = nullptr, RtfFormatCache *formats = nullptr,
        QHash<int, QTextBlock> *lateLists = nullptr);

    // Adds paragraphs and tables after those of earlier calls; finish() ends the content.
    void build(const QList<RtfItem> &items);
    void finish();
    // Numbers the paragraphs built that named a list defined after them (RtfPara::lateList), as the list table read
    // later numbers them.
    void listLate(const QHash<int, RtfParaState> &paragraphs);

    // Keeps a cell's borders, shading and alignment, and shows them as Qt can.
    static void applyCellFormat(QTextTableCellFormat &format, const RtfCellFormat &cell);

private:
    void paragraph(const RtfPara &para, bool setFormat);
    // Keeps the block the cursor is in for a paragraph that a list defined after it may number.
    void noteLateList(const RtfPara &para);
    // A new block after the one the cursor is in, which passes on no marks of a table shown as paragraphs.
    void newBlock();
    void runs(const RtfPara &para);

    // A run's format: its character format and the fields whose result it is; the innermost link among them
    // makes it a link.
    QTextCharFormat runFormat(const RtfRun &run);
    void picture(const RtfPict &pict, const RtfRun &run);
    static int vbRoundTwips(int pixels);

    // Where each cell of a row sits in Qt's grid: its first column and how many columns it covers.
    struct Placement
    {
        int column = 0;
        int span = 1;
    };

    struct Layout
    {
        int columns = 1;
        QList<int> widths; // twips per column
        QList<QList<Placement>> rows;
        int left = 0; // where the first column begins, in twips from the margin
    };

    // Rows are independent in RTF; the grid's columns are the union of the rows' cell boundaries, so that a cell
    // written once with a wide boundary lines up with the narrower cells of other rows. A boundary that does not
    // grow gives a cell of its own just after the one before. A row's last cell reaches to the grid's end. When
    // the union would be too wide, cells are placed by their number in the row instead.
    static Layout layoutOf(const RtfTable &table);
    void table(const RtfTable &table);

    // A table nested too deep to lay out as a table, at the given depth: each paragraph of its cells, and of the
    // tables in them, becomes a paragraph that keeps the depth, the cell end and the row it stands for.
    void flatTable(const RtfTable &table, int depth);
    void flatParagraph(const RtfPara &para, int depth, bool cellEnd, const RtfRow *rowEnd);

    // The mark format the first of a cell's items gives the cell's first block.
    const RtfCharState &firstMarkOf(const QList<RtfItem> &items) const;

    // A cell of a row of a table shown as paragraphs: its boundary and look, and on the row's first cell the row's
    // words.
    static void applyRowCell(QTextTableCellFormat &format, const RtfRow &row, qsizetype c);

    // Joins each cell marked as the first of a vertical merge with the marked cells below it that cover the same
    // columns.
    static void mergeVertically(const RtfTable &table, const Layout &layout, QTextTable *qtable);

    QTextCursor &m_cursor;
    const bool m_whole;
    QTextTable *const m_table;
    int m_depth; // of the table the cursor is in; 0 outside tables
    RtfCharState m_state; // the format of empty cells
    const QTextBlockFormat m_restFormat; // the format the rest of the insertion block keeps
    bool m_first = true;
    bool m_previousEnded = false;
    bool m_flat = false; // the cursor's block is a paragraph of a table shown as paragraphs
    RtfFormatCache m_ownFormats;
    RtfFormatCache &m_formats;
    QHash<int, QTextBlock> m_ownLateLists;
    QHash<int, QTextBlock> &m_lateLists; // by the paragraph's number: the first block of those built
    static inline int s_imageCounter = 0;
    static inline int s_cellEnds = 0; // the numbers of cell ends of tables shown as paragraphs
};

} // namespace qel
