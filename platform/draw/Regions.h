#pragma once

#include <QPolygon>
#include <QRegion>
#include <QSize>

namespace qel {

// Window regions rasterised by one fixed rule, so that the pixels a shaped window keeps do not depend on
// the toolkit's version.

// An alternate-fill polygon region: on each pixel row y the edges are sampled at y itself (the pixel's top
// edge), and a span keeps columns ceil(xa) up to but not including ceil(xb), as GDI does. Clipped to bounds.
QRegion polygonRegion(const QPolygon &polygon, QSize bounds);

// A rounded rectangle (left, top, right, bottom) with corner ellipses of the given size: a pixel in a corner
// square is kept when its centre lies inside or on the corner ellipse. Clipped to bounds.
QRegion roundRectRegion(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight, QSize bounds);

} // namespace qel
