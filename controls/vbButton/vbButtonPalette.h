#pragma once

#include "platform/core/Colors.h"

namespace qel {

// The colours every look of vbButton is drawn from, all RGB values.
struct vbButtonPalette
{
    OleColor face = 0;
    OleColor text = 0;
    OleColor hotText = 0;
    OleColor shadow = 0;
    OleColor light = 0;
    OleColor highlight = 0;
    OleColor darkShadow = 0;
    OleColor selectionFrame = 0;
    OleColor selectionFill = 0;
    // picture pixels of exactly this colour are transparent
    OleColor maskKey = 0;
    // a lighter face that looks 3, 4 and 14 build on
    OleColor tint = 0;

    bool operator==(const vbButtonPalette &) const = default;
};

// Colour schemes: the system's button colours, the control's own, a fixed grey set, the container window's.
namespace vbButtonScheme {
constexpr int System = 1;
constexpr int Custom = 2;
constexpr int Fixed = 3;
constexpr int Container = 4;
} // namespace vbButtonScheme

// What a palette is built from; colours as stored, plain or system-colour references.
struct vbButtonColourSet
{
    int scheme = vbButtonScheme::System;
    int buttonType = 2;
    bool softBevel = false;
    OleColor backColor = 0;
    OleColor foreColor = 0;
    OleColor foreOver = 0;
    OleColor maskColor = 0;
    // the container window's colours, used by scheme 4
    OleColor containerBack = 0;
    OleColor containerFore = 0;
};

// Lightens (positive amount) or darkens a colour channel by channel, clamped at the end the amount points to.
// With proportional blue, blue moves by blue * amount / 192 instead. A soft bevel halves the amount first
// (toward zero).
OleColor ShiftColor(OleColor colour, int amount, bool proportionalBlue, bool softBevel);

// The palette of a colour scheme; any scheme other than 2, 3 and 4 acts as 1. System colours are read now.
vbButtonPalette buildPalette(const vbButtonColourSet &colours);

} // namespace qel
