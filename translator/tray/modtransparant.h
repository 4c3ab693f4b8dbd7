#pragma once

#include <cstdint>

class QWidget;

namespace translator {

// Results of the translucency functions.
namespace TransparencyResult {
constexpr int Done = 0;
constexpr int OutOfRange = 1;
constexpr int Failed = 2;
} // namespace TransparencyResult

// Makes the window layered and gives it the opacity (100 - Perc) / 100 x 255, halves to even. Out-of-range
// opacities change nothing; no window fails. Where the desktop has no compositing the opacity is kept but
// cannot be seen.
int MakeWindowTransparent(QWidget *handle, std::int16_t Perc);

// Makes the window layered with the opacity alpha (0 to 255). Out-of-range alphas change nothing; no window
// fails.
int setLayeredAlpha(QWidget *window, int alpha);
// Takes the layered mark away and shows the window fully opaque; no window fails.
int makeWindowOpaque(QWidget *window);

// The window's "layered" mark: once set, only MakeOpaque takes it away.
bool isLayered(const QWidget *window);
void setLayered(QWidget *window, bool layered);
// The opacity of a layered window, 0 to 255.
int layeredAlpha(const QWidget *window);

} // namespace translator
