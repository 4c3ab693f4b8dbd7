/*
 * Turns the size box's typed text, a press on the spinner and a drag on the spinner into font
 * sizes, as pure functions with no state kept between calls.
 */
#include "penwhistle/frame/QuickFontRules.h"

#include "platform/core/VbRound.h"
#include "platform/core/VbText.h"

#include <QLocale>
#include <cmath>

namespace penwhistle {

namespace {

constexpr double SmallestSize = 1;
constexpr double LargestSize = 1638.3;
constexpr int PressStep = 2;
constexpr double TwipsPerPoint = 10;
constexpr double SnapStep = 12;
constexpr double SnapDamping = 3;

} // namespace

QString plainDecimal(double value)
{
    // the fewest digits that read back as the value, never with an exponent
    return QLocale::c().toString(value, 'f', QLocale::FloatingPointShortest);
}

FontSizeEntry fontSizeEntry(const QString &typed)
{
    // Clamping comes after Val, so "2000pt" gives the text "1638.3", points 1638.3 and a slot size
    // of 1638.
    double points = qel::Val(typed);
    if (points > LargestSize)
        points = LargestSize;
    if (points < SmallestSize)
        points = SmallestSize;
    return {plainDecimal(points), points, qel::vbRound(points)};
}

QString spinnerPressText(const QString &sizeText, double y, int height)
{
    // This uses integer division: with a height of 241 the halfway mark is 120, so y 120 already
    // counts as the lower half.
    const bool lower = y >= height / 2;
    double size = qel::Val(sizeText);
    if (lower && size < SmallestSize)
        size = SmallestSize;
    return QString::number(qel::vbRound(size) + (lower ? -PressStep : PressStep));
}

double spinnerDragSize(double size, double dy, bool byTwelve)
{
    // Size 20 dragged up by 30 twips gives (20 + 10) / 12 = 2.5, which rounds to 2, so the result
    // is 24.
    if (byTwelve)
        return qel::vbRound((size - std::floor(dy) / SnapDamping) / SnapStep) * SnapStep;
    // Because floor rounds towards minus infinity, an upward drag of even 1 twip already adds a
    // point.
    return size - std::floor(dy / TwipsPerPoint);
}

} // namespace penwhistle
