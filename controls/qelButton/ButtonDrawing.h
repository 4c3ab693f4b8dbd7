#pragma once

#include "platform/core/Colors.h"

#include <QPoint>
#include <QRect>

#include <initializer_list>

namespace qel {

class PixelCanvas;

// The button's drawing routines: thin wrappers over the canvas that keep the looks' own argument forms.
// Colours are used as stored (low 24 bits); a line leaves out its end point.
namespace ButtonDrawing {

// The colour moved by delta on each channel, clamped, as every look writes its shades.
OleColor plus(OleColor colour, int delta);
// Sets each of the points to the colour.
void pixels(PixelCanvas &canvas, std::initializer_list<QPoint> points, OleColor colour);

void PlotLine(PixelCanvas &canvas, int x1, int y1, int x2, int y2, OleColor colour);
// Fills the rectangle, right column and bottom row excluded.
void FillRectangle(PixelCanvas &canvas, const QRect &rect, OleColor colour);
// Fills (x, y, x + w, y + h), right column and bottom row excluded.
void FillBox(PixelCanvas &canvas, int x, int y, int w, int h, OleColor colour);
// Outlines (x, y)..(x + w, y + h), every pixel of the four sides painted.
void DrawBox(PixelCanvas &canvas, int x, int y, int w, int h, OleColor colour);
// A 3-D edge around (<x>, <y>, <x + w>, <y + h>), each rounded half to even.
void DrawEdgeBox(PixelCanvas &canvas, float x, float y, float w, float h, unsigned edge, unsigned flags);
// n + 1 rows y0..y0 + n, each from x1 towards x2, shading from start to end. n = 0 paints the one row in the
// start colour; a negative n paints nothing.
void GradientV(PixelCanvas &canvas, OleColor start, OleColor end, int x1, int y0, int x2, int n);
// Columns x1..x2, each from y1 towards y2, shading from start to end; x2 = x1 paints the start colour.
void GradientH(PixelCanvas &canvas, OleColor start, OleColor end, int x1, int y1, int x2, int y2);
// The etched frame of style 3: two boxes one pixel apart, two corner pixels and two blended ones.
void DrawEtchedFrame(PixelCanvas &canvas, int x, int y, int w, int h, OleColor outer, OleColor inner, OleColor corner);

} // namespace ButtonDrawing
} // namespace qel
