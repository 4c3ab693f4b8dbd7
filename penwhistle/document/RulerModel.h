#pragma once

#include "platform/core/Twips.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace penwhistle {

// The ruler's geometry in twips: x from the ruler's left edge (the text box's left edge), y downwards.
namespace Ruler {
constexpr int Height = 303;
constexpr int BaseLine = 288; // the frame's bottom line, where every scale line ends
constexpr int HalfLineTop = 144;
constexpr int QuarterLineTop = 173;
constexpr int TickTop = 230;
constexpr int LabelOffset = 60;
constexpr double IndentMarkerWidth = 165;
constexpr int TabRemoveDepth = 300; // a tab marker dragged this far below its top is taken off
constexpr int Snap = 180; // indent markers snap to 1/8 inch
constexpr int MinIndentGap = qel::TwipsPerInch; // left and right indent stay an inch apart
} // namespace Ruler

// The scale of a display unit: numbered lines every e twips, labelled labelFactor × i, with a half line at
// m − g, lines at m − f and m − h, and small ticks at m − t for each t.
struct RulerScale
{
    int e = 0;
    int labelFactor = 1;
    double g = 0;
    double f = 0;
    double h = 0;
    std::vector<double> ticks;
};

// Inches (0), centimetres (1) and points (2); nothing for other units, whose ruler shows its frame only.
std::optional<RulerScale> rulerScale(int unit);

struct RulerLine
{
    double x = 0;
    int top = 0;
    int bottom = 0;

    bool operator==(const RulerLine &) const = default;
};

// Every upright grey line of a ruler `width` twips wide and `height` high: the frame's ends, then the scale.
// The frame's bottom line runs across the whole ruler at BaseLine.
std::vector<RulerLine> rulerLines(int unit, int width, int height);

struct RulerLabel
{
    QString caption;
    int left = 0;

    bool operator==(const RulerLabel &) const = default;
};

// The unit numbers for a screen `screenWidth` twips wide: 0 at 60 twips, then one per numbered line.
std::vector<RulerLabel> rulerLabels(int unit, int screenWidth);

// The three indent markers' left edges: 0 first-line (left), 1 right, 2 hanging; lHangingGap is the distance
// from the hanging marker to the left one that a drag of the left marker keeps.
struct IndentMarkers
{
    std::array<double, 3> left {};
    int lHangingGap = 0;

    bool operator==(const IndentMarkers &) const = default;
};

// What the selection's paragraph settings are, in twips.
struct IndentValues
{
    int indent = 0; // SelIndent, the first line
    int hanging = 0; // SelHangingIndent, the following lines relative to the first
    int right = 0; // SelRightIndent

    bool operator==(const IndentValues &) const = default;
};

// Markers for paragraph settings: centres on the indents, the right one measured back from rightBasis and kept
// on a ruler `inner` twips wide.
IndentMarkers placeIndentMarkers(const IndentValues &values, int rightBasis, int inner, int lHangingGap);

// The paragraph settings that markers stand for: the exact inverse of placeIndentMarkers.
IndentValues indentValuesOf(const IndentMarkers &markers, int rightBasis);

// Marker k moved to newLeft while dragged: snaps to the 1/8-inch grid and keeps the markers on a ruler `inner`
// twips wide, an inch apart, the hanging marker following the left one.
void dragIndentMarker(IndentMarkers &markers, int k, double newLeft, int inner);

// Tab stops after moving stop `index` to `position`, or taking it off (remove); ascending, as the layout needs.
std::vector<int> movedTabStops(std::vector<int> stops, int index, std::optional<int> position);

} // namespace penwhistle
