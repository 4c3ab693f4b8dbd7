#pragma once

#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QString>

class QFont;

namespace qel {

// A rectangle as the drawing routines give it: left and top inside, right and bottom just outside.
struct TextBox
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    TextBox moved(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    QRect toQRect() const { return QRect(left, top, right - left, bottom - top); }
    bool operator==(const TextBox &) const = default;
};

// Where the picture goes relative to the caption.
namespace PicturePlacement {
constexpr int Left = 0;
constexpr int Right = 1;
constexpr int Above = 2;
constexpr int Below = 3;
constexpr int Behind = 4;
} // namespace PicturePlacement

// The caption's rectangles: where it is drawn up, hot and disabled, and one pixel right and down when pressed.
struct CaptionLayout
{
    TextBox caption;
    TextBox pressed;
    int textWidth = 0;
    int textHeight = 0;

    bool operator==(const CaptionLayout &) const = default;
};

// Measures the caption word-wrapped in the room that the picture leaves and centres it there. An unknown
// placement measures in the previous pressed rectangle and leaves the measured rectangle where it is.
CaptionLayout layOutCaption(QSize client, QSize picture, int placement, const QString &caption, const QFont &font,
    const TextBox &previousPressed);

// The picture's top-left pixel beside, above or below the caption, or centred when the caption is blank or
// the picture lies behind it; without any picture, or for an unknown placement beside a caption, the
// previous position.
QPoint placePicture(QSize client, QSize picture, int placement, const QString &caption, const TextBox &captionBox,
    bool hasPicture, QPoint previous);

// The window shape of a look: single pixels cut from the corners, an ellipse for look 13, else the rectangle.
QRegion makeRegion(int look, QSize client);

// The rectangle the focus frame is drawn on (a GDI rectangle: x, y, x + width, y + height).
QRect focusRectFor(int look, QSize client);

// The access key a caption gives: the character after its first single "&", lower-cased, skipping one
// doubled "&&"; empty for none.
QString accessKeyOf(const QString &caption);

} // namespace qel
