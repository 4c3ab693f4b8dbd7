#pragma once

#include <QString>

namespace penwhistle {

// The rules of the QuickFont controls, free of widgets. Sizes in points, spinner positions in twips.

// What the size box makes of its text when it applies it: the value the text starts with (as VB's Val reads
// it), kept between 1 and 1638.3, written in plain decimal form with a point whatever the locale, and the whole
// number of points a QuickFont slot keeps of it (halves to even).
struct FontSizeEntry
{
    QString text;
    double points = 0;
    int slotSize = 0;

    bool operator==(const FontSizeEntry &) const = default;
};
FontSizeEntry fontSizeEntry(const QString &typed);

// A number as the size box writes it: plain decimal form, a point for the decimals, no exponent.
QString plainDecimal(double value);

// The size box's text after a press on the spinner at height y of a spinner `height` twips high: the whole
// number of its value plus 2 in the upper half, minus 2 in the lower half, where a value below 1 first counts
// as 1.
QString spinnerPressText(const QString &sizeText, double y, int height);

// The size a drag on the spinner gives: up (dy negative) enlarges by a point each 10 twips; with Ctrl or Shift
// held it moves in steps of 12 points.
double spinnerDragSize(double size, double dy, bool byTwelve);

} // namespace penwhistle
