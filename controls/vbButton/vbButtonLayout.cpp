/*
 * Works out a button's geometry before it is painted: where the word-wrapped caption sits and its
 * one-pixel pressed copy, where the picture goes, the window shape, the focus rectangle and the
 * access key. layOutCaption has to run before placePicture, because placePicture positions the
 * picture against the caption box that layOutCaption returns. None of the functions keeps state;
 * each one works only from the sizes, placement and caption it is given.
 */
#include "controls/vbButton/vbButtonLayout.h"

#include "platform/core/VbText.h"
#include "platform/draw/Regions.h"

#include <QFont>
#include <QFontMetrics>
#include <algorithm>

namespace qel {

namespace {

// Pixels between the caption and a picture placed to its left or right.
constexpr int PictureGapBeside = 4;
// Pixels between the caption and a picture placed above or below it.
constexpr int PictureGapAboveBelow = 2;
// room the caption keeps from the picture when centred beside or above it
constexpr int CaptionPictureRoom = 4;
// Focus insets used by focusRectFor: looks 7 to 13 use the narrow one, look 14 the wide one, and
// every other look the default.
constexpr int FocusInsetNarrow = 3;
constexpr int FocusInsetWide = 5;
constexpr int FocusInsetDefault = 4;
// The look whose window region is built as an ellipse.
constexpr int EllipseLook = 13;

// GDI's measuring with word break: left and top stay, the right edge becomes that of the widest line and the
// bottom that of the last.
TextBox measure(const TextBox &box, const QString &caption, const QFont &font)
{
    const QFontMetrics metrics(font);
    // Negative widths and heights are clamped to zero, so a picture wider than the client measures
    // in an empty box.
    const int width = std::max(box.width(), 0);
    const QRect bounds = metrics.boundingRect(QRect(box.left, box.top, width, std::max(box.height(), 0)),
        Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic, caption);
    return {box.left, box.top, box.left + bounds.width(), box.top + bounds.height()};
}

// Each pixel is removed as a 1x1 square; a pixel outside the region leaves it unchanged.
QRegion withoutPixels(QRegion region, std::initializer_list<QPoint> pixels)
{
    for (const QPoint &pixel : pixels)
        region -= QRegion(pixel.x(), pixel.y(), 1, 1);
    return region;
}

} // namespace

CaptionLayout layOutCaption(QSize client, QSize picture, int placement, const QString &caption, const QFont &font,
    const TextBox &previousPressed)
{
    const int W = client.width();
    const int H = client.height();
    const int pw = picture.width();
    const int ph = picture.height();
    TextBox box = previousPressed;
    switch (placement) {
    case PicturePlacement::Left:
        // Each box keeps one pixel from the client edge and leaves out the picture's side.
        // Example: a 100x50 client with a 32-wide picture on the left gives {33,1,98,48}.
        box = {pw + 1, 1, W - 2, H - 2};
        break;
    case PicturePlacement::Right:
        box = {1, 1, W - 2 - pw, H - 2};
        break;
    case PicturePlacement::Above:
        box = {1, ph + 1, W - 2, H - 2};
        break;
    case PicturePlacement::Below:
        box = {1, 1, W - 2, H - 2 - ph};
        break;
    case PicturePlacement::Behind:
        box = {1, 1, W - 2, H - 2};
        break;
    default:
        break;
    }
    CaptionLayout layout;
    layout.caption = measure(box, caption, font);
    layout.textWidth = layout.caption.width();
    layout.textHeight = layout.caption.height();
    const int right = layout.caption.right;
    const int bottom = layout.caption.bottom;
    int dx = 0;
    int dy = 0;
    switch (placement) {
    case PicturePlacement::Right:
        // Example: W=100, pw=32, a caption measured to right=41 gives dx=(100-41-32-4)/2=11,
        // leaving room for the picture on its right. Integer division truncates toward zero, so a
        // negative leftover shifts the caption left.
        dx = (W - right - pw - CaptionPictureRoom) / 2;
        dy = (H - bottom) / 2;
        break;
    case PicturePlacement::Below:
        dx = (W - right) / 2;
        dy = (H - bottom - ph - CaptionPictureRoom) / 2;
        break;
    case PicturePlacement::Left:
    case PicturePlacement::Above:
    case PicturePlacement::Behind:
        // The shift depends only on how far the measured right and bottom edges fall short of the
        // client's.
        dx = (W - right) / 2;
        dy = (H - bottom) / 2;
        break;
    default:
        break;
    }
    layout.caption = layout.caption.moved(dx, dy);
    // The pressed rectangle is always derived from the centred caption, so the two never drift
    // apart.
    layout.pressed = layout.caption.moved(1, 1);
    return layout;
}

QPoint placePicture(QSize client, QSize picture, int placement, const QString &caption, const TextBox &captionBox,
    bool hasPicture, QPoint previous)
{
    if (!hasPicture)
        return previous;
    const int W = client.width();
    const int H = client.height();
    const int pw = picture.width();
    const int ph = picture.height();
    // Trim makes a caption made only of spaces count as blank, so the picture is centred.
    if (!Trim(caption).isEmpty() && placement != PicturePlacement::Behind) {
        switch (placement) {
        case PicturePlacement::Left:
            // Example: caption left 46 and picture width 32 give x=46-32-4=10, vertically centred
            // in the client.
            return {captionBox.left - pw - PictureGapBeside, (H - ph) / 2};
        case PicturePlacement::Right:
            return {captionBox.right + PictureGapBeside, (H - ph) / 2};
        case PicturePlacement::Above:
            return {(W - pw) / 2, captionBox.top - ph - PictureGapAboveBelow};
        case PicturePlacement::Below:
            return {(W - pw) / 2, captionBox.bottom + PictureGapAboveBelow};
        default:
            return previous;
        }
    }
    return {(W - pw) / 2, (H - ph) / 2};
}

QRegion makeRegion(int look, QSize client)
{
    const int W = client.width();
    const int H = client.height();
    const QRegion full(0, 0, W, H);
    switch (look) {
    case 1:
    case 14:
        // Looks 1 and 14 lose one pixel at each of the four corners.
        return withoutPixels(full, {{0, 0}, {W - 1, 0}, {0, H - 1}, {W - 1, H - 1}});
    case 5:
        return withoutPixels(full, {{W - 1, 0}, {0, H - 1}});
    case 3:
    case 4:
        // Looks 3 and 4 lose three pixels at each corner: the corner pixel and its two neighbours.
        return withoutPixels(full,
            {{0, 0}, {1, 0}, {0, 1}, {W - 2, 0}, {W - 1, 0}, {W - 1, 1}, {0, H - 1}, {1, H - 1}, {0, H - 2},
                {W - 2, H - 1}, {W - 1, H - 1}, {W - 1, H - 2}});
    case EllipseLook:
        // roundRectRegion is given corner sizes equal to the full width and height, which rounds
        // the whole box.
        return roundRectRegion(0, 0, W, H, W, H, client);
    default:
        return full;
    }
}

QRect focusRectFor(int look, QSize client)
{
    const QRect whole(0, 0, client.width(), client.height());
    if (look >= 7 && look <= 13)
        return whole.adjusted(FocusInsetNarrow, FocusInsetNarrow, -FocusInsetNarrow, -FocusInsetNarrow);
    if (look == 14)
        return whole.adjusted(FocusInsetWide, FocusInsetWide, -FocusInsetWide, -FocusInsetWide).translated(1, 1);
    return whole.adjusted(FocusInsetDefault, FocusInsetDefault, -FocusInsetDefault, -FocusInsetDefault);
}

QString accessKeyOf(const QString &caption)
{
    // A caption shorter than two characters cannot hold an ampersand followed by a key.
    if (caption.size() < 2)
        return {};
    const qsizetype first = caption.indexOf(QLatin1Char('&'));
    // An ampersand as the last character gives no key.
    if (first < 0 || first == caption.size() - 1)
        return {};
    if (caption.at(first + 1) != QLatin1Char('&'))
        return caption.mid(first + 1, 1).toLower();
    // a doubled "&&" shows one ampersand: look once more, after the pair
    const qsizetype next = caption.indexOf(QLatin1Char('&'), first + 2);
    if (next < 0 || next == caption.size() - 1)
        return {};
    // Only one doubled pair is skipped; a second "&&" gives no key. Example: "Save && &Quit" finds
    // "&&" at 5, then "&" at 8, and returns "q".
    if (caption.at(next + 1) == QLatin1Char('&'))
        return {};
    return caption.mid(next + 1, 1).toLower();
}

} // namespace qel
