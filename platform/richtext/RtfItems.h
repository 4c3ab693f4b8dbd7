#pragma once

#include "platform/richtext/RtfFormatMap.h"
#include "platform/richtext/RtfKept.h"

#include <QByteArray>
#include <QList>
#include <QRgb>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <variant>

namespace qel {

// What the RTF parser hands the document builder: paragraphs of runs, and tables whose cells hold paragraphs and
// tables in turn. Inside the rich-text layer only.

constexpr int MaxTableColumns = 63;
// merging of a cell with the cells below it (\clvmgf starts, \clvmrg continues) or beside it (\clmgf starts,
// \clmrg joins the cell to the one before it)
constexpr int MergeNone = 0;
constexpr int MergeFirst = 1;
constexpr int MergeNext = 2;
// between a field's number and its instruction in a run's field entries
constexpr QChar FieldIdSeparator(0x1C);

struct RtfPict
{
    QString kind;
    QByteArray data;
    int width = 0;
    int height = 0;
    int goalWidth = 0;
    int goalHeight = 0;
    int scaleX = 100;
    int scaleY = 100;
    QString verbatim;
    QString groups; // the destinations inside the picture, as read
};

struct RtfRun
{
    QString text;
    RtfCharState chr;
    std::optional<RtfPict> pict;
    std::optional<MarkerKind> marker; // a marker of kept groups
    QStringList kept; // its groups (serialized)
    QStringList fields; // the fields whose result the run is
    bool label = false; // a list label written for readers that do not know the list
};

struct RtfPara
{
    RtfParaState para;
    RtfCharState mark;
    QList<RtfRun> runs;
    bool ended = false;
    int lateList = 0; // a number of its own where its style names a list defined after it, which then numbers it
    inline bool hasContent() const { return !runs.isEmpty(); }
};

// The inner space of a cell on each side (left, top, right, bottom) as a cell or a row gives it: the number, and its
// unit (\clpadf…, \trpaddf…: 3 twips, 0 none, for which other readers take the row's gap).
struct RtfPadding
{
    std::array<int, 4> twips {-1, -1, -1, -1}; // -1 where none is given
    std::array<int, 4> unit {0, 0, 0, 0};

    // A side's space in twips, -1 where it is given in no unit of twips.
    int side(int i) const { return twips[i] >= 0 && unit[i] == 3 ? twips[i] : -1; }
    std::array<int, 4> sides() const { return {side(0), side(1), side(2), side(3)}; }
    bool operator==(const RtfPadding &) const = default;
};

// How a cell looks: borders (top, left, bottom, right; "style width colour"), background, shading and
// vertical alignment.
struct RtfCellFormat
{
    QStringList borders {QString(), QString(), QString(), QString()};
    std::optional<QRgb> background;
    int shading = 0;
    std::optional<QRgb> pattern;
    int valign = 0;
    RtfPadding padding; // \clpad…

    bool operator==(const RtfCellFormat &) const = default;
};

struct RtfCell;

struct RtfRow
{
    QList<RtfCell> cells;
    QList<int> cellx;
    QList<int> vmerge; // per defined cell: MergeNone, MergeFirst or MergeNext
    QList<int> hmerge; // the same for merging with the cell before
    QList<RtfCellFormat> formats; // per defined cell
    int gap = NoRowGap;
    int left = 0;
    int height = 0; // twips; negative: exact
    bool header = false;
    int align = 0; // 0 left, 1 centre, 2 right (\trql, \trqc, \trqr)
    RtfPadding padding; // the cells' inner space where a cell gives none of its own (\trpadd…)
};

struct RtfTable
{
    QList<RtfRow> rows;
};

using RtfItem = std::variant<RtfPara, RtfTable>;

struct RtfCell
{
    QList<RtfItem> items;
};

inline bool hasContent(const RtfItem &item)
{
    const auto *para = std::get_if<RtfPara>(&item);
    return !para || para->hasContent();
}

// Adds the content of one cell below that of another (cells merged into one).
inline void appendCell(RtfCell &into, const RtfCell &from)
{
    if (!into.items.isEmpty()) {
        if (auto *last = std::get_if<RtfPara>(&into.items.last()))
            last->ended = true;
    }
    into.items += from.items;
}

inline bool hasText(const RtfCell &cell)
{
    return cell.items.size() > 1 || (cell.items.size() == 1 && hasContent(cell.items[0]));
}

} // namespace qel
