#pragma once

#include "penwhistle/frame/FrameContext.h"

#include <QString>
#include <optional>

namespace penwhistle {

// The RTF of table rows with one empty cell more at the end of the chosen rows, as Add Column writes it: the end
// "\cell\row" of each chosen row gets a boundary X and an empty cell before it, X being the last chosen row's right
// edge divided by its number of cells, times one cell more, plus the cell gap. The rows are counted in the order
// they end; the first skipFirst and the last skipLast of them are not chosen. Nothing when no row is chosen, or
// the last chosen row has no cell boundary. Nested tables and other destinations are passed by.
std::optional<QString> addColumnToRows(const QString &rtf, int skipFirst = 0, int skipLast = 0);

// The Table menu: inserting a table, drawing one with the mouse, and adding a column to the selected rows.
class TableCommands final
{
public:
    explicit TableCommands(const FrameContext &frame);

    void mnuTableInsert_Click();
    // Turns the drawing mode on and off; off, it hides the active document's drag box.
    void mnuTableElastic_Click();
    // Ends the elastic table mode (a double-click in the document does); the mode is set here alone.
    void endElasticTable() { setElasticTable(false); }
    // Appends one empty column to the table rows that the selection touches.
    void mnuTableAddColumn_Click();

private:
    void setElasticTable(bool on);
    FrameContext m_frame;
};

} // namespace penwhistle
