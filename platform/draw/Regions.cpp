/*
 * Builds QRegions one pixel row at a time from horizontal spans clipped to a bounds size.
 * polygonRegion fills a polygon by pairing edge crossings on each row. roundRectRegion trims
 * elliptical corners from a rectangle by measuring pixel centres against the corner ellipses. Both
 * pass each span through addSpan, which drops whatever lies outside the bounds.
 */
#include "platform/draw/Regions.h"

#include <QRect>
#include <algorithm>
#include <cmath>
#include <vector>

namespace qel {

namespace {

void addSpan(QRegion &region, int y, int from, int to, QSize bounds)
{
    // A span is clipped to columns 0..width-1; a row outside 0..height-1, or a span emptied by
    // clipping, adds nothing.
    from = std::max(from, 0);
    to = std::min(to, bounds.width());
    if (to > from && y >= 0 && y < bounds.height())
        region += QRect(from, y, to - from, 1);
}

} // namespace

QRegion polygonRegion(const QPolygon &polygon, QSize bounds)
{
    QRegion region;
    const int count = polygon.size();
    // Fewer than three points enclose no area.
    if (count < 3)
        return region;
    std::vector<double> crossings;
    for (int y = 0; y < bounds.height(); ++y) {
        crossings.clear();
        for (int i = 0; i < count; ++i) {
            const QPoint a = polygon.at(i);
            const QPoint b = polygon.at((i + 1) % count);
            // Horizontal edges add no crossing; the edges meeting them cover those rows.
            if (a.y() == b.y())
                continue;
            // an edge covers the rows from its upper end up to but not including its lower end
            const int upper = std::min(a.y(), b.y());
            const int lower = std::max(a.y(), b.y());
            if (y < upper || y >= lower)
                continue;
            // The crossing is taken at the row's top line y, not at the pixel centre.
            crossings.push_back(a.x() + double(y - a.y()) * (b.x() - a.x()) / double(b.y() - a.y()));
        }
        std::sort(crossings.begin(), crossings.end());
        // Sorted crossings pair up into inside spans (even-odd), and an unpaired last crossing is
        // ignored. Each span runs from the ceiling of one crossing to the ceiling of the next, so
        // crossings 1.2 and 4.0 give columns 2 and 3.
        for (std::size_t k = 0; k + 1 < crossings.size(); k += 2)
            addSpan(region, y, int(std::ceil(crossings[k])), int(std::ceil(crossings[k + 1])), bounds);
    }
    return region;
}

QRegion roundRectRegion(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight, QSize bounds)
{
    QRegion region;
    const double rx = ellipseWidth / 2.0;
    const double ry = ellipseHeight / 2.0;
    // The corner ellipses are centred one radius in from each side.
    const double leftCentre = left + rx;
    const double rightCentre = right - rx;
    const double topCentre = top + ry;
    const double bottomCentre = bottom - ry;
    for (int y = top; y < bottom; ++y) {
        // Each row is tested at its pixel centre.
        const double cy = y + 0.5;
        double dy = 0;
        // dy is the distance past the nearer corner-centre row, and 0 for rows between them, which
        // keep the full width.
        if (cy < topCentre)
            dy = topCentre - cy;
        else if (cy > bottomCentre)
            dy = cy - bottomCentre;
        if (dy > ry)
            continue;
        // the half-width of the ellipse at this row: pixel centres within it are kept
        const double reach = rx * std::sqrt(std::max(0.0, 1.0 - (dy * dy) / (ry * ry)));
        int from = left;
        int to = right;
        if (dy > 0) {
            // from is the first column whose centre reaches leftCentre - reach, and to is one past
            // the last column within rightCentre + reach. For left 0, right 10 and reach 1.32 this
            // gives columns 1..8.
            from = int(std::ceil(leftCentre - reach - 0.5));
            to = int(std::floor(rightCentre + reach - 0.5)) + 1;
            from = std::max(from, left);
            to = std::min(to, right);
        }
        addSpan(region, y, from, to, bounds);
    }
    return region;
}

} // namespace qel
