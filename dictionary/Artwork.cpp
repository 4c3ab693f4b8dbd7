/*
 * Draws the program's icons and flags with QPainter instead of loading image files. Each icon
 * painter draws on a 48-unit square. drawn scales that square to one pixel size on a transparent
 * pixmap, and iconOf collects a pixmap for every size in CommandIconSizes into one QIcon. flag
 * fills horizontal bands whose heights are shares of the whole. commandIcon picks the painter for
 * a command picture, and clearIcon uses a single 16-pixel image.
 */
#include "dictionary/Artwork.h"

#include <QPainter>
#include <QPainterPath>

namespace diveviveve {

namespace {

// Every icon is drawn on a 48-unit square and scaled to the size asked for.
constexpr qreal DesignUnits = 48.0;

const QColor PaperColor(0xFF, 0xFF, 0xFF);
const QColor InkColor(0x40, 0x40, 0x40);
const QColor GreenColor(0x2E, 0x9E, 0x3A);
const QColor BlueColor(0x2A, 0x5C, 0xAA);
const QColor RedColor(0xC8, 0x24, 0x24);
const QColor OrangeColor(0xE8, 0x8A, 0x1A);
const QColor SpainRed(0xAA, 0x15, 0x1B);
const QColor SpainYellow(0xF1, 0xBF, 0x00);
const QColor IndonesiaRed(0xCE, 0x11, 0x26);

// At size 24 the scale is 0.5, so the design point (36, 36) lands on pixel (18, 18). The
// transparent fill keeps any area the painter leaves untouched see-through.
template <typename Paint> QPixmap drawn(int size, Paint paint)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / DesignUnits, size / DesignUnits);
    paint(painter);
    return pixmap;
}

// A sheet of paper with its top right corner folded.
void paintPage(QPainter &painter)
{
    // The outline leaves the top edge at x 30 and runs diagonally to (40, 13) to cut the corner
    // off. The polyline below then draws the fold.
    QPainterPath page;
    page.moveTo(8, 3);
    page.lineTo(30, 3);
    page.lineTo(40, 13);
    page.lineTo(40, 45);
    page.lineTo(8, 45);
    page.closeSubpath();
    painter.setPen(QPen(InkColor, 2));
    painter.setBrush(PaperColor);
    painter.drawPath(page);
    painter.drawPolyline(QPolygonF({QPointF(30, 3), QPointF(30, 13), QPointF(40, 13)}));
    painter.setPen(QPen(QColor(0xA0, 0xA0, 0xA0), 2));
    for (const int y : {20, 26, 32})
        painter.drawLine(14, y, 30, y);
}

void paintNew(QPainter &painter)
{
    paintPage(painter);
    painter.setPen(Qt::NoPen);
    painter.setBrush(GreenColor);
    // The green disc overlaps the page's lower right corner. Both white bars are centred on (36,
    // 36): the vertical one spans 34 to 38 across and the horizontal one 29 to 43, so they form a
    // plus sign.
    painter.drawEllipse(QPointF(36, 36), 11, 11);
    painter.setBrush(PaperColor);
    painter.drawRect(QRectF(34, 29, 4, 14));
    painter.drawRect(QRectF(29, 34, 14, 4));
}

void paintSave(QPainter &painter)
{
    painter.setPen(QPen(InkColor, 2));
    painter.setBrush(BlueColor);
    // A blue rounded body, with a white label across the top and a grey panel at the bottom. The
    // last blue slot is drawn without a pen so it has no outline.
    painter.drawRoundedRect(QRectF(5, 5, 38, 38), 3, 3);
    painter.setBrush(PaperColor);
    painter.drawRect(QRectF(12, 5, 24, 14));
    painter.setBrush(QColor(0xD0, 0xD0, 0xD0));
    painter.drawRect(QRectF(14, 27, 20, 16));
    painter.setPen(Qt::NoPen);
    painter.setBrush(BlueColor);
    painter.drawRect(QRectF(28, 7, 5, 10));
}

void paintUpdate(QPainter &painter)
{
    paintPage(painter);
    // a pencil lying across the page
    painter.save();
    // The page is drawn first so the pencil lies on top. Moving the origin and rotating 45 degrees
    // lets the pencil be drawn as an upright shape around (0, 0), and restore undoes the
    // transform.
    painter.translate(33, 31);
    painter.rotate(45);
    painter.setPen(QPen(InkColor, 1.5));
    painter.setBrush(OrangeColor);
    // The body runs from -16 to 8 along the pencil, and the tip triangle from 8 to 16.
    painter.drawRect(QRectF(-4, -16, 8, 24));
    painter.setBrush(QColor(0xF0, 0xD0, 0xA0));
    painter.drawPolygon(QPolygonF({QPointF(-4, 8), QPointF(4, 8), QPointF(0, 16)}));
    painter.restore();
}

void paintDelete(QPainter &painter)
{
    painter.setPen(QPen(InkColor, 2));
    painter.setBrush(RedColor);
    painter.drawEllipse(QPointF(24, 24), 20, 20);
    // Round caps soften the ends of the two diagonals that cross at the centre.
    painter.setPen(QPen(PaperColor, 6, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(16, 16), QPointF(32, 32));
    painter.drawLine(QPointF(32, 16), QPointF(16, 32));
}

void paintClear(QPainter &painter)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x80, 0x80, 0x80));
    // A pen-less grey disc with a white diagonal cross.
    painter.drawEllipse(QPointF(24, 24), 21, 21);
    painter.setPen(QPen(PaperColor, 7, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(15, 15), QPointF(33, 33));
    painter.drawLine(QPointF(33, 15), QPointF(15, 33));
}

void paintWindowIcon(QPainter &painter)
{
    // a closed book in the colours of the Spanish flag
    painter.setPen(QPen(InkColor, 2));
    // The cover is red with a yellow band from 16 to 32, and a white strip near the right edge
    // stands for the page edges. The caption's rectangle stops at 36, so the text is centred in
    // the band without overlapping the strip.
    painter.setBrush(SpainRed);
    painter.drawRoundedRect(QRectF(8, 4, 32, 40), 3, 3);
    painter.setPen(Qt::NoPen);
    painter.setBrush(SpainYellow);
    painter.drawRect(QRectF(9, 16, 30, 16));
    painter.setBrush(PaperColor);
    painter.drawRect(QRectF(36, 6, 3, 36));
    painter.setPen(InkColor);
    QFont font = painter.font();
    font.setPixelSize(12);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRectF(9, 16, 27, 16), Qt::AlignCenter, QStringLiteral("ES"));
}

QPixmap flag(QSize size, const std::vector<std::pair<QColor, int>> &bands)
{
    // Heights come from running totals, so rounding does not add up: a height of 30 with shares 1,
    // 2, 1 gives bottoms 7, 22 and 30, which are bands of 7, 15 and 8. The last band ends exactly
    // at the height.
    QPixmap pixmap(size);
    QPainter painter(&pixmap);
    int parts = 0;
    for (const auto &band : bands)
        parts += band.second;
    int top = 0;
    int partsSoFar = 0;
    for (const auto &[colour, share] : bands) {
        partsSoFar += share;
        const int bottom = size.height() * partsSoFar / parts;
        painter.fillRect(QRect(0, top, size.width(), bottom - top), colour);
        top = bottom;
    }
    return pixmap;
}

template <typename Paint> QIcon iconOf(Paint paint)
{
    QIcon icon;
    // Each size is painted separately (48, 32, 24 and 16).
    for (const int size : CommandIconSizes)
        icon.addPixmap(drawn(size, paint));
    return icon;
}

} // namespace

QIcon commandIcon(CommandPicture picture)
{
    switch (picture) {
    case CommandPicture::New:
        return iconOf(paintNew);
    case CommandPicture::Save:
        return iconOf(paintSave);
    case CommandPicture::Update:
        return iconOf(paintUpdate);
    case CommandPicture::Delete:
        return iconOf(paintDelete);
    }
    // Reached only for a value outside the four enumerators, and gives an empty icon.
    return {};
}

QIcon clearIcon()
{
    return QIcon(drawn(ClearIconSize, paintClear));
}

QIcon windowIcon()
{
    return iconOf(paintWindowIcon);
}

QPixmap spanishFlag(QSize size)
{
    // red, yellow twice as wide, red
    return flag(size, {{SpainRed, 1}, {SpainYellow, 2}, {SpainRed, 1}});
}

QPixmap indonesianFlag(QSize size)
{
    // Two equal bands, red over white.
    return flag(size, {{IndonesiaRed, 1}, {Qt::white, 1}});
}

} // namespace diveviveve
