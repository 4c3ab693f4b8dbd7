#pragma once

namespace qel {

class PixelCanvas;
struct ButtonFace;

// Style 10, the pixel skin: a glossy capsule in three fixed looks, built like a nine-slice picture from four
// corner images, four bands of one colour per row or column and a flat middle. No colour property or system
// colour plays a part.
enum class SkinLook { Normal, Highlight, Pressed };

// The look for the button's state and focus.
SkinLook skinLookFor(int state, bool hasFocus);
void DrawSkinStyle(PixelCanvas &canvas, const ButtonFace &face);
void DrawSkinNormal(PixelCanvas &canvas, int W, int H);
void DrawSkinHighlight(PixelCanvas &canvas, int W, int H);
void DrawSkinPressed(PixelCanvas &canvas, int W, int H);

} // namespace qel
