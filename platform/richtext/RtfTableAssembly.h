#pragma once

#include "platform/richtext/RtfItems.h"

#include <QLatin1String>
#include <QList>
#include <optional>

namespace qel {

class RtfColorTable;
struct RtfWord;

// Puts RTF tables together as the parser meets their parts: row definitions (\trowd, \cellx and the words of each
// cell), the ends of paragraphs, cells and rows, cells merged across and down, a row whose definition comes again
// at its end, and tables nested in cells. Depths count the nesting of tables: 0 outside them, 1 the outermost.
// What is complete at the document's level (paragraphs and whole tables) waits in items() for the parser to hand
// on.
class RtfTableAssembly final
{
public:
    // The paragraph being read: the assembly takes it where a paragraph, cell or row ends.
    class Paragraphs
    {
    public:
        virtual bool hasParagraph() const = 0;
        virtual RtfPara takeParagraph(bool ended) = 0;

    protected:
        ~Paragraphs() = default;
    };

    explicit RtfTableAssembly(Paragraphs &paragraphs)
        : m_paragraphs(paragraphs)
    {
    }

    void paragraphEnd(int depth);
    void cellEnd(int depth);
    void rowEnd(int depth) { rowEnd(depth, true); }
    // \trowd: a new row definition for the table at the depth.
    void rowDefinition(int depth);
    // A word of the row definition for the table at the depth; false for a word that is none. The cell side that
    // border words describe belongs to the group they stand in, so the caller keeps it.
    bool definitionWord(const RtfWord &word, QLatin1String name, bool hasParam, int param, int depth, int &borderSide,
        const RtfColorTable &colors);
    // The input has ended: text after the last cell end is one more cell, and every open table closes.
    void finish(int depth);

    QList<RtfItem> &items() { return m_items; }

private:
    // One table being read, at each level of nesting.
    struct Context
    {
        RtfTable table;
        RtfRow rowDef;
        int pendingVMerge = MergeNone;
        int pendingHMerge = MergeNone;
        RtfCellFormat pendingFormat;
        QList<RtfCell> rowCells;
        RtfCell cell;
        // cells of a row whose definition came again after them (Word writes a row's definition at its end as
        // well): they wait for the row's end or for the next row's cells
        std::optional<RtfRow> held;
    };

    Context *definingTable(int depth);
    void appendItem(RtfItem item);
    void setDepth(int depth, bool textBefore = false);
    void rowEnd(int depth, bool takeText);
    void releaseHeld(Context &table);
    void addRow(Context &table, RtfRow row);
    void closeTable();
    void borderWord(const RtfWord &word, QLatin1String name, bool hasParam, int param, int &borderSide,
        const RtfColorTable &colors, RtfCellFormat &cell);

    Paragraphs &m_paragraphs;
    QList<RtfItem> m_items;
    QList<Context> m_tables;
    Context m_outside; // the definition read outside tables, for the table that follows
};

} // namespace qel
