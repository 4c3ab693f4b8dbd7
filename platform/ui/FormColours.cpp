/*
 * Picks black or white text for a ground colour by the accessibility guidelines' contrast ratio
 * and writes both into a widget's palette.
 */
#include "platform/ui/FormColours.h"

#include <QPalette>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace qel {

namespace {

double relativeLuminance(const QColor &colour)
{
    // Each sRGB channel from 0 to 1 is linearised before weighting, so the luminance runs from 0
    // (black) to 1 (white).
    const auto channel
        = [](double value) { return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4); };
    const QColor rgb = colour.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}

} // namespace

double contrastRatio(const QColor &a, const QColor &b)
{
    const double first = relativeLuminance(a);
    const double second = relativeLuminance(b);
    // Lighter over darker, each plus 0.05, so argument order does not matter; black and white give
    // 1.05 / 0.05 = 21.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor textColourOn(const QColor &ground)
{
    // A tie goes to black.
    return contrastRatio(ground, Qt::black) >= contrastRatio(ground, Qt::white) ? QColor(Qt::black) : QColor(Qt::white);
}

void setOwnGround(QWidget *widget, const QColor &ground)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, ground);
    const QColor text = textColourOn(ground);
    palette.setColor(QPalette::Active, QPalette::WindowText, text);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, text);
    // a disabled text stays grey, halfway to the ground
    palette.setColor(QPalette::Disabled, QPalette::WindowText,
        QColor(
            (text.red() + ground.red()) / 2, (text.green() + ground.green()) / 2, (text.blue() + ground.blue()) / 2));
    widget->setPalette(palette);
    // Without auto-fill the widget does not paint the Window colour behind itself.
    widget->setAutoFillBackground(true);
}

} // namespace qel
