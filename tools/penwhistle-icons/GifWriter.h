#pragma once

#include <QByteArray>

class QImage;

namespace penwhistle::tools {

// The image as a GIF89a file: one frame, up to 255 colours, fully transparent pixels as the transparent colour.
// Partly transparent pixels count as opaque. Empty when the image holds more than 255 colours.
QByteArray gifOf(const QImage &image);

} // namespace penwhistle::tools
