/*
 * Builds the pointing-hand pointer picture from a character grid and turns a pointer kind into a
 * cursor. handPicture paints the grid into an image and wraps it as an icon picture; handHotSpot
 * gives its fingertip. cursorForPointer gives nothing for kind 0, a custom icon for kind 99, and a
 * standard shape from shapeFor for any other kind.
 */
#include "controls/vbButton/vbButtonCursor.h"

#include "platform/draw/Picture.h"

#include <QImage>
#include <QPixmap>
#include <array>

namespace qel {

namespace {

constexpr int HandSize = 32;
constexpr int HandHotX = 5;
constexpr int HandHotY = 0;

// 'X' black outline, '.' white inside, ' ' transparent; rows shorter than 32 are transparent to the right.
constexpr std::array<const char *, 22> HandRows {
    "    XX",
    "   X..X",
    "   X..X",
    "   X..X",
    "   X..X",
    "   X..XXX",
    "   X..X..XXX",
    "   X..X..X..XX",
    "XX X..X..X..X.X",
    "X..X........X..X",
    "X...X..........X",
    " X.............X",
    "  X............X",
    "  X...........X",
    "   X..........X",
    "   X.........X",
    "    X........X",
    "    X........X",
    "     X......X",
    "     X......X",
    "     XXXXXXXX",
    "",
};

Qt::CursorShape shapeFor(int kind)
{
    // the standard pointer kinds 2 to 15, in order
    constexpr std::array<Qt::CursorShape, 14> Shapes {Qt::CrossCursor, Qt::IBeamCursor, Qt::ArrowCursor,
        Qt::SizeAllCursor, Qt::SizeBDiagCursor, Qt::SizeVerCursor, Qt::SizeFDiagCursor, Qt::SizeHorCursor,
        Qt::UpArrowCursor, Qt::WaitCursor, Qt::ForbiddenCursor, Qt::BusyCursor, Qt::WhatsThisCursor, Qt::SizeAllCursor};
    constexpr int FirstShape = 2;
    // Kind 2 maps to index 0 (cross) and kind 15 to index 13 (size-all); kind 1 and any kind
    // outside 2 to 15 get the arrow.
    if (kind >= FirstShape && kind < FirstShape + int(Shapes.size()))
        return Shapes[kind - FirstShape];
    return Qt::ArrowCursor;
}

} // namespace

Picture handPicture()
{
    QImage image(HandSize, HandSize, QImage::Format_ARGB32);
    // A new QImage holds unset pixels, so the fill gives the transparency that spaces, short rows
    // and rows 22 to 31 rely on.
    image.fill(Qt::transparent);
    for (int y = 0; y < int(HandRows.size()); ++y) {
        const char *row = HandRows[y];
        // A row ends at its terminating null or at the image width, whichever comes first.
        for (int x = 0; row[x] != '\0' && x < HandSize; ++x) {
            if (row[x] != ' ')
                image.setPixel(x, y, row[x] == 'X' ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        }
    }
    return Picture::fromIcon(QIcon(QPixmap::fromImage(image)));
}

QPoint handHotSpot()
{
    return {HandHotX, HandHotY};
}

std::optional<QCursor> cursorForPointer(int kind, const std::optional<Picture> &icon, QPoint hotSpot)
{
    if (kind == MousePointerKind::Default)
        return std::nullopt;
    if (kind == MousePointerKind::Custom) {
        // With no icon, or an empty one, the widget keeps its own default cursor.
        if (!icon || icon->isEmpty())
            return std::nullopt;
        const QPixmap pixmap = icon->pixmap(icon->naturalSize());
        return QCursor(pixmap, hotSpot.x(), hotSpot.y());
    }
    return QCursor(shapeFor(kind));
}

} // namespace qel
