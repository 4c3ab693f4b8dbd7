/*
 * Copies a Picture onto a PixelCanvas one pixel at a time, optionally treating the mask key as
 * transparent and recolouring what is left. sourceImage first renders the picture into an RGB
 * image of the target size that is prefilled with the mask key. BlitPicture then reads each source
 * pixel and checks the canvas pixel beneath. It writes the pixel itself, a tint, a grey or a
 * two-to-one blend.
 */
#include "controls/vbButton/vbButtonPicture.h"

#include "platform/core/VbRound.h"
#include "platform/draw/Picture.h"
#include "platform/draw/PixelCanvas.h"

#include <QImage>
#include <QPainter>
#include <algorithm>

namespace qel {

namespace {

// a source pixel this dark or darker takes the tint when only dark pixels do
constexpr int DarkChannelSum = 384;

// Any area the picture does not cover keeps the key colour, and so it stays transparent while the
// mask is used. Types other than bitmap and icon leave the whole image as the key.
QImage sourceImage(const Picture &picture, int width, int height, OleColor maskKey)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(toQRgb(maskKey));
    QPainter painter(&image);
    if (picture.type() == Picture::Type::Bitmap)
        painter.drawPixmap(0, 0, picture.bitmap());
    else if (picture.type() == Picture::Type::Icon)
        painter.drawPixmap(0, 0, picture.pixmap(picture.naturalSize()));
    return image;
}

} // namespace

int greyOf(OleColor colour)
{
    // For pure green 0x00FF00 this gives 0 + 150.45 + 0, which rounds to 150. The cap keeps the
    // result a valid channel even if the rounded parts sum above 255.
    const double sum = vbRound(redOf(colour) * 0.3) + greenOf(colour) * 0.59 + blueOf(colour) * 0.11;
    return std::min(vbRound(sum), 255);
}

void BlitPicture(PixelCanvas &target, int x, int y, int width, int height, const Picture &picture, OleColor maskKey,
    const BlitMode &mode)
{
    if (width <= 0 || height <= 0 || picture.isEmpty())
        return;
    const QImage source = sourceImage(picture, width, height, maskKey);
    // Only the red, green and blue bytes of the key take part in the comparison.
    const OleColor key = maskKey & 0x00FFFFFFu;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const OleColor pixel = fromQRgb(source.pixel(column, row));
            if (mode.useMask && pixel == key)
                continue;
            // A negative value means the position lies off the canvas.
            const std::int64_t beneath = target.GetPixel(x + column, y + row);
            if (beneath < 0)
                continue;
            OleColor result = pixel;
            if (mode.tint) {
                // 0x808080 sums to exactly 384 and counts as dark, while 0x818181 (387) does not.
                const bool dark = redOf(pixel) + greenOf(pixel) + blueOf(pixel) <= DarkChannelSum;
                // In dark-only mode a light pixel is not written at all, so the canvas shows
                // through.
                if (mode.darkOnly && !dark)
                    continue;
                result = *mode.tint;
            } else if (mode.greyscale) {
                const int grey = greyOf(pixel);
                result = rgb(grey, grey, grey);
            } else if (mode.blend) {
                // Integer division weights the picture two to one: a top of 255 over an under of 0
                // gives 170.
                const auto mix = [](int top, int under) { return (2 * top + under) / 3; };
                const OleColor under = OleColor(beneath);
                result = rgb(mix(redOf(pixel), redOf(under)), mix(greenOf(pixel), greenOf(under)),
                    mix(blueOf(pixel), blueOf(under)));
            }
            target.SetPixel(x + column, y + row, result);
        }
    }
}

} // namespace qel
