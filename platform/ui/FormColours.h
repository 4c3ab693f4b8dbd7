#pragma once

#include <QColor>

class QWidget;

namespace qel {

// The contrast of two colours as the accessibility guidelines measure it: from 1 (the same) to 21 (black on
// white); text is readable from 4.5.
double contrastRatio(const QColor &a, const QColor &b);

// The grey of the forms' quiet texts (counts, dates, kinds), as dark as a grey must be to read on white: the forms'
// own 0x808080 reads at 3.9 to 1.
inline constexpr QRgb QuietGrey = 0xFF767676;

// Black on a light ground, white on a dark one.
QColor textColourOn(const QColor &ground);

// A form or panel that paints a ground of its own (white, where the desktop's windows may be dark) and gives its
// texts a colour that reads on it: the window colour and the text colour of its palette, for it and what it holds
// (boxes, buttons and lists keep the desktop's colours, which read on their own grounds).
void setOwnGround(QWidget *widget, const QColor &ground);

} // namespace qel
