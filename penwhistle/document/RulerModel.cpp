/*
 * Pure functions with no shared state that compute the ruler's geometry in twips. A unit's scale
 * table yields the upright lines and number labels. Paragraph indents are converted to marker left
 * edges and back, a dragged marker is snapped and pushed back within its limits, and tab stops are
 * edited as a sorted list.
 */
#include "penwhistle/document/RulerModel.h"

#include "platform/core/VbRound.h"

#include <algorithm>

namespace penwhistle {

namespace {

// Marker positions are stored as left edges while the indents they stand for are centres, so half
// of the 165-twip width (82.5) is added or subtracted on each conversion.
constexpr double HalfMarker = Ruler::IndentMarkerWidth / 2;

std::vector<double> scaledTicks(double factor, std::initializer_list<int> offsets)
{
    std::vector<double> ticks;
    for (const int o : offsets)
        ticks.push_back(factor * o);
    return ticks;
}

} // namespace

std::optional<RulerScale> rulerScale(int unit)
{
    switch (unit) {
    case 0:
        // For unit 0, numbered lines come every 1440 twips and the ticks fall at m − 180, m − 540,
        // m − 900 and m − 1260.
        return RulerScale {1440, 1, 720, 1080, 360, scaledTicks(1.44, {125, 375, 625, 875})};
    case 1:
        return RulerScale {1152, 2, 576, 0, 0, scaledTicks(1.152, {100, 200, 300, 400, 500, 600, 700, 800, 900})};
    case 2:
        return RulerScale {720, 36, 360, 0, 0, scaledTicks(0.72, {0, 167, 334, 501, 668, 835})};
    default:
        return std::nullopt;
    }
}

std::vector<RulerLine> rulerLines(int unit, int width, int height)
{
    std::vector<RulerLine> lines;
    lines.push_back({0, 0, Ruler::BaseLine});
    lines.push_back({double(width - 15), 0, Ruler::BaseLine});
    const auto scale = rulerScale(unit);
    if (!scale)
        return lines;
    // One segment more than fits is drawn, so the right edge is covered: width 8640 at unit 0
    // gives 8640 / 1440 + 1 = 7 segments, ending at 10080.
    const int count = qel::vbRound(double(width) / scale->e + 1);
    for (int i = 1; i <= count; ++i) {
        const double m = double(scale->e) * i;
        for (const double t : scale->ticks)
            lines.push_back({m - t, Ruler::TickTop, height});
        lines.push_back({m - scale->h, Ruler::QuarterLineTop, Ruler::BaseLine});
        lines.push_back({m - scale->f, Ruler::QuarterLineTop, Ruler::BaseLine});
        lines.push_back({m - scale->g, Ruler::HalfLineTop, Ruler::BaseLine});
        lines.push_back({m, 0, Ruler::BaseLine});
    }
    return lines;
}

std::vector<RulerLabel> rulerLabels(int unit, int screenWidth)
{
    std::vector<RulerLabel> labels;
    const auto scale = rulerScale(unit);
    if (!scale)
        return labels;
    // The bound is inclusive: screenWidth 14400 at unit 0 gives n = 10, so eleven labels "0" to
    // "10" sit at 60, 1500 and on up to 14460.
    const int n = qel::vbRound(double(screenWidth) / scale->e);
    for (int i = 0; i <= n; ++i)
        labels.push_back({QString::number(scale->labelFactor * i), scale->e * i + Ruler::LabelOffset});
    return labels;
}

IndentMarkers placeIndentMarkers(const IndentValues &values, int rightBasis, int inner, int lHangingGap)
{
    IndentMarkers markers;
    markers.left[0] = values.indent - HalfMarker;
    // The right marker is measured back from rightBasis but clamped to the ruler: rightBasis 8640,
    // right 0 and inner 7000 give min(8557.5, 6917.5) = 6917.5.
    markers.left[1] = std::min(double(rightBasis - values.right) - HalfMarker, inner - HalfMarker);
    markers.left[2] = values.indent + values.hanging - HalfMarker;
    markers.lHangingGap = lHangingGap;
    return markers;
}

IndentValues indentValuesOf(const IndentMarkers &markers, int rightBasis)
{
    IndentValues values;
    values.indent = qel::vbRound(markers.left[0] + HalfMarker);
    values.right = qel::vbRound(rightBasis - markers.left[1] - HalfMarker);
    // The half widths cancel here, so hanging is simply the hanging marker's distance from the
    // left marker.
    values.hanging = qel::vbRound(markers.left[2] - markers.left[0]);
    return values;
}

void dragIndentMarker(IndentMarkers &markers, int k, double newLeft, int inner)
{
    auto &L = markers.left;
    const double S = inner;
    const auto gapOf = [&] { markers.lHangingGap = qel::vbRound(L[0] - L[2]); };
    L[k] = newLeft;
    // The marker's centre snaps to the nearest multiple of 180: a newLeft of 1000 gives a centre
    // of 1082.5, so n = 6 and the left edge becomes 997.5.
    const int n = qel::vbRound((L[k] + HalfMarker) / Ruler::Snap);
    L[k] = double(Ruler::Snap) * n - HalfMarker;
    if (L[k] < 0)
        L[k] = -HalfMarker;
    if (L[k] > S - HalfMarker)
        L[k] = S - HalfMarker;
    // Only a drag of the hanging marker sets the gap that later drags of the left marker keep.
    if (k == 2)
        gapOf();
    if (k == 1) {
        if (L[1] < Ruler::MinIndentGap)
            L[1] = Ruler::MinIndentGap - HalfMarker;
        if (L[1] - Ruler::MinIndentGap < L[0])
            L[0] = L[1] - Ruler::MinIndentGap;
    } else {
        // For a left drag, the hanging marker follows at the stored gap.
        L[2] = L[0] - markers.lHangingGap;
    }
    // These clamps run in this order whatever marker moved: the right marker is pushed an inch
    // beyond the left one, the left marker is held an inch short of the ruler's end, and the right
    // marker is kept on the ruler.
    if (L[0] + Ruler::MinIndentGap > L[1])
        L[1] = L[0] + Ruler::MinIndentGap;
    if (L[0] - HalfMarker > S - Ruler::MinIndentGap)
        L[0] = S - Ruler::MinIndentGap - HalfMarker;
    if (L[1] > S - HalfMarker)
        L[1] = S - HalfMarker;
    // When the hanging marker is pushed back here, the stored gap is recomputed, so the next left
    // drag keeps the clamped distance.
    if (L[1] - Ruler::MinIndentGap < L[2]) {
        L[2] = L[1] - Ruler::MinIndentGap;
        gapOf();
    }
    if (L[2] < -HalfMarker) {
        L[2] = -HalfMarker;
        gapOf();
    }
}

std::vector<int> movedTabStops(std::vector<int> stops, int index, std::optional<int> position)
{
    // An index outside the list together with a position adds a new stop; an index outside the
    // list with no position changes nothing.
    if (index >= 0 && index < int(stops.size())) {
        if (position)
            stops[index] = *position;
        else
            stops.erase(stops.begin() + index);
    } else if (position) {
        stops.push_back(*position);
    }
    // The result is sorted whatever the edit was; duplicate positions are kept.
    std::sort(stops.begin(), stops.end());
    return stops;
}

} // namespace penwhistle
