#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace penwhistle {

// The frame's rules, free of widgets: what its load, its file commands, its status line, its symbol bar and its
// Window menu decide.

// One remembered character format of the QuickFont bar.
struct QuickFontSlot
{
    QString label;
    QString fontName;
    int size = 12;
    int colour = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethru = false;

    bool operator==(const QuickFontSlot &) const = default;
};

// The slots the frame's load gives the four QuickFonts.
const std::array<QuickFontSlot, 4> &quickFontDefaults();

// The document path the command line names: the first argument, with one pair of surrounding double quotes
// removed when both are there; empty when there is none.
QString commandLineDocument(const QStringList &arguments);

// The number a preference's text holds, blanks around it allowed; nothing for a text that is no number.
std::optional<double> prefNumber(const QString &text);

// The live word count interval from "WordCountDelay": its leading number, rounded; 0 keeps 1000 ms. Nothing when
// the timer cannot take the value.
std::optional<int> wordCountInterval(const QString &value);

// The frame's caption: its own name, followed by the active document's caption while that document is maximized.
QString frameTitle(const std::optional<QString> &maximizedDocument);

// The height in twips of the tool bar, the format bar and the symbol bar.
inline constexpr int BarHeight = 555;

// The symbol bar in twips: its slots, where the first rests, a slot's width and a scroll arrow's width.
inline constexpr int SymbolCount = 40;
inline constexpr int SymbolFirstLeft = 45;
inline constexpr int SymbolWidth = 330;
inline constexpr int SymbolMoveWidth = 270;

// The character of a symbol-bar slot (0 to 39); "" for any other slot.
QString SymbolChar(int slot);

// How the symbol bar fits a frame of an inner width: the lefts of the two scroll arrows, whether they show, and
// the left its first symbol moves to (nothing: the symbols stay where they are).
struct SymbolBarFit
{
    bool arrowsShown = false;
    std::array<int, 2> arrowLefts {};
    std::optional<int> firstLeft;

    bool operator==(const SymbolBarFit &) const = default;
};
// The lefts in twips of the 40 symbols, the first at leftTwips but never right of its resting place.
std::vector<int> symbolLefts(int leftTwips);
SymbolBarFit fitSymbolBar(int firstLeft, int lastLeft, const std::array<int, 2> &arrowLefts, int innerWidth);

// The left in twips of the position label of the status line, clear of the notice label that ends at
// noticeRight.
int positionLabelLeft(int noticeRight);

// 0 for a rich-text name (its last three characters occur in "|.rtf|.wri|.doc", case-sensitive), else 1.
int IsPlainTextName(const QString &path);
// Saving looks at the last four characters: ".rtf", ".wri" and ".doc" save as rich text.
bool isRichTextSaveName(const QString &path);

// The AutoSave answer as a number of changes: a whole number, halves to even, negative amounts 0.
struct AutoSaveAmount
{
    enum class Kind { Valid, Overflow, Invalid } kind = Kind::Invalid;
    std::int32_t amount = 0;

    bool operator==(const AutoSaveAmount &) const = default;
};
AutoSaveAmount autoSaveAmount(const QString &answer);

// How Window > Tile lays the document windows out: one above the other, or side by side.
enum class TileDirection { Horizontal, Vertical };
// The places of count tiled windows that share area, in order; every window gets a strip of at least one pixel.
QList<QRect> tileRects(int count, const QRect &area, TileDirection direction);
// The places of count minimised windows of iconSize lined up along the bottom of area, left to right, a further
// row above when a row is full.
QList<QPoint> iconPositions(int count, const QSize &iconSize, const QRect &area);
// The caption of the Window menu's item for the document at index (from 0): its number, with an access key for
// the first nine, and the document's caption, whose "&" stay as they are written.
QString windowListCaption(int index, const QString &documentCaption);

} // namespace penwhistle
