#pragma once

#include "platform/core/Colors.h"

#include <optional>

namespace qel {

class Picture;
class PixelCanvas;

// How BlitPicture puts a picture's pixels down.
struct BlitMode
{
    // pixels of the mask key stay transparent only while the mask is used
    bool useMask = true;
    // every opaque pixel becomes this colour (all of them, or only the dark ones)
    std::optional<OleColor> tint;
    bool darkOnly = false;
    bool greyscale = false;
    // two parts picture, one part what lies beneath
    bool blend = false;
};

// Puts width x height pixels of the picture onto the canvas at (x, y), pixel by pixel. A bitmap is read from
// its top-left corner; an icon is first drawn at its own size onto the mask key. Greyscale wins over blend;
// a tint wins over both. Pixels outside the canvas are skipped.
void BlitPicture(PixelCanvas &target, int x, int y, int width, int height, const Picture &picture, OleColor maskKey,
    const BlitMode &mode);

// The grey a pixel turns into: red * 0.3 rounded, plus green * 0.59 and blue * 0.11, the sum rounded.
int greyOf(OleColor colour);

} // namespace qel
