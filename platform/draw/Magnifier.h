#pragma once

#include <QPixmap>
#include <QSize>

namespace qel {

// A magnifying glass, the picture of search and find buttons, drawn at the given size: a light lens at the top
// left and its handle to the bottom right corner.
QPixmap magnifierPicture(const QSize &size);

} // namespace qel
