#pragma once

namespace qel {

class PixelCanvas;
struct ButtonFace;

// The multi-gradient bevel (style 7), the vertical gradient with cut corners and shadow (style 8) and the
// glossy capsule (style 9). Each sets the background and draws the face; caption and icon come after.
void DrawBevelStyle(PixelCanvas &canvas, const ButtonFace &face);
void DrawGradientStyle(PixelCanvas &canvas, const ButtonFace &face);
void DrawCapsuleStyle(PixelCanvas &canvas, const ButtonFace &face);

} // namespace qel
