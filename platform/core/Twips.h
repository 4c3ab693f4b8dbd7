#pragma once

#include "platform/core/VbRound.h"

#include <QRect>
#include <QSize>

namespace qel {

constexpr int TwipsPerInch = 1440;
// Qt reports 96 dpi logical DPI here, so a pixel is 15 twips.
constexpr int TwipsPerPixel = 15;

inline int twipsToPixels(double twips)
{
    return vbRound(twips / TwipsPerPixel);
}

inline int pixelsToTwips(int pixels)
{
    return pixels * TwipsPerPixel;
}

// A control's place in its container, in twips, as a form stores it.
struct TwipsRect
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    bool operator==(const TwipsRect &) const = default;

    QRect toPixels() const
    {
        return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
    }
};

// A window's size in twips.
struct TwipsSize
{
    int width = 0;
    int height = 0;

    bool operator==(const TwipsSize &) const = default;

    QSize toPixels() const { return QSize(twipsToPixels(width), twipsToPixels(height)); }
};

} // namespace qel
