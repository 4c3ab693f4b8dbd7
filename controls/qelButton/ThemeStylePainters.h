#pragma once

namespace qel {

class PixelCanvas;
struct ButtonFace;

// Style 5, a drawn imitation of a themed push button: DrawThemeStyle with its fixed palette (custom colours
// off), DrawThemeStyleCustom with every colour derived from the back and highlight colours.
void DrawThemeStyle(PixelCanvas &canvas, const ButtonFace &face);
void DrawThemeStyleCustom(PixelCanvas &canvas, const ButtonFace &face);

} // namespace qel
