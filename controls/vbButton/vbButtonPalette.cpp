/*
 * Builds the colour palette that vbButton draws from, taking its colours from the scheme and
 * deriving bevel shades by shifting the face colour. ShiftColor splits a colour into red (low
 * byte), green and blue, moves each channel by an amount, and clamps only on the side the amount
 * points to. buildPalette fills every colour field for the chosen scheme, then sets the mask key
 * and the tint the same way for all schemes. System colours are copied at build time, so a later
 * change to them shows only in a palette built afterwards.
 */
#include "controls/vbButton/vbButtonPalette.h"

#include "platform/draw/ColorMath.h"

#include <algorithm>

namespace qel {

namespace {

// the fixed grey palette of scheme 3
constexpr OleColor FixedFace = 0xC0C0C0;
constexpr OleColor FixedText = 0x000000;
constexpr OleColor FixedShadow = 0x808080;
constexpr OleColor FixedLight = 0xDFDFDF;
constexpr OleColor FixedHighlight = 0xFFFFFF;
constexpr OleColor FixedDarkShadow = 0x000000;
constexpr OleColor FixedSelectionFrame = 0x800000;
constexpr OleColor FixedSelectionFill = 0xD1ADAD;

// the pale selection fill of schemes 1 and 4
constexpr int SelectionFillBlend = 176;
constexpr int TintShift = 48;
constexpr int ProportionalTintLook = 3;

} // namespace

OleColor ShiftColor(OleColor colour, int amount, bool proportionalBlue, bool softBevel)
{
    // Integer division truncates toward zero, so a soft bevel turns 31 into 15 and -63 into -31.
    const long long shift = softBevel ? amount / 2 : amount;
    // The top byte is dropped: red is masked, and green and blue are reduced modulo 256 after
    // dividing.
    long long red = colour & 0xFF;
    long long green = (colour / 256) % 256;
    long long blue = (colour / 65536) % 256;
    red += shift;
    green += shift;
    // Proportional blue scales the move by blue's own level: blue 96 with shift 48 gains 96 * 48 /
    // 192 = 24, while blue 0 stays 0.
    blue += proportionalBlue ? (blue * shift) / 192 : shift;
    // Only one side can overflow for a given sign, e.g. 192 + 47 = 239 needs no clamp, but 192 -
    // 192 - 64 would clamp to 0.
    const auto bound = [shift](long long channel) {
        if (shift > 0)
            return std::min<long long>(channel, 255);
        if (shift < 0)
            return std::max<long long>(channel, 0);
        return channel;
    };
    return static_cast<OleColor>(bound(red) + 256 * bound(green) + 65536 * bound(blue));
}

vbButtonPalette buildPalette(const vbButtonColourSet &in)
{
    // Every shade derived here is halved first when the soft bevel is on.
    const auto S = [&in](OleColor colour, int amount) { return ShiftColor(colour, amount, false, in.softBevel); };
    const auto system = [](int index) { return SysColors::Get(index); };
    vbButtonPalette p;
    switch (in.scheme) {
    // Stored colours may be system-colour references, so they are resolved to RGB before shading.
    // A face of 0x808080 gives shadow 0x404040, and a dark shadow of 0 after clamping 128 - 192.
    case vbButtonScheme::Custom:
        p.face = ToRGB(in.backColor);
        p.text = ToRGB(in.foreColor);
        p.hotText = ToRGB(in.foreOver);
        p.shadow = S(p.face, -64);
        p.light = S(p.face, 31);
        p.highlight = S(p.face, 47);
        p.darkShadow = S(p.face, -192);
        p.selectionFrame = S(p.face, -128);
        p.selectionFill = p.face;
        break;
    case vbButtonScheme::Fixed:
        p.face = FixedFace;
        p.text = FixedText;
        p.hotText = FixedText;
        p.shadow = FixedShadow;
        p.light = FixedLight;
        p.highlight = FixedHighlight;
        p.darkShadow = FixedDarkShadow;
        p.selectionFrame = FixedSelectionFrame;
        p.selectionFill = FixedSelectionFill;
        break;
    case vbButtonScheme::Container:
        p.face = ToRGB(in.containerBack);
        p.text = ToRGB(in.containerFore);
        p.hotText = p.text;
        p.shadow = S(p.face, -64);
        p.light = S(p.face, 31);
        p.highlight = S(p.face, 47);
        p.darkShadow = S(p.face, -192);
        p.selectionFrame = system(COLOR_HIGHLIGHT);
        p.selectionFill = ColorMath::BlendColor(system(COLOR_HIGHLIGHT), SelectionFillBlend);
        break;
    // Scheme 1 and every unrecognised scheme value use the system's button colours.
    default:
        p.face = system(COLOR_BTNFACE);
        p.text = system(COLOR_BTNTEXT);
        p.hotText = p.text;
        p.shadow = system(COLOR_BTNSHADOW);
        p.light = system(COLOR_3DLIGHT);
        p.highlight = system(COLOR_BTNHIGHLIGHT);
        p.darkShadow = system(COLOR_3DDKSHADOW);
        p.selectionFrame = system(COLOR_HIGHLIGHT);
        p.selectionFill = ColorMath::BlendColor(system(COLOR_HIGHLIGHT), SelectionFillBlend);
        break;
    }
    // The key is resolved to RGB so it can be compared with RGB picture pixels.
    p.maskKey = ToRGB(in.maskColor);
    // Only button type 3 shifts blue proportionally. Fixed grey 0xC0C0C0 with a soft bevel shifts
    // by 24, giving 0xD8D8D8.
    p.tint = ShiftColor(p.face, TintShift, in.buttonType == ProportionalTintLook, in.softBevel);
    return p;
}

} // namespace qel
