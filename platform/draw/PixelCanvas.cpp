/*
 * Keeps a 32-bit QImage as a drawing surface and reproduces GDI-style pixel operations on it.
 * Lines, half-open fills, single pixels, 3-D edges and dotted focus frames are written straight
 * into scan lines, while text and pictures go through a QPainter opened on the same image for one
 * call. Colours arrive as 0x00BBGGRR and are converted by toQRgb on each write and by fromQRgb on
 * each read. MoveTo and LineTo share the current position, and the remembered background is what
 * Resize, Clear and SetBackground refill with.
 */
#include "platform/draw/PixelCanvas.h"

#include "platform/draw/Picture.h"

#include <QPainter>
#include <cstdlib>
#include <utility>

namespace qel {

namespace {

struct EdgeColours
{
    int topLeft = 0;
    int bottomRight = 0;
};

// The rings of an edge, outside in, with their system colours.
std::vector<EdgeColours> edgeRings(unsigned edge)
{
    // Outer ring first; in each pair raised wins over sunken when both bits are set, so there are
    // at most two rings.
    std::vector<EdgeColours> rings;
    if (edge & Edge::BDR_RAISEDOUTER)
        rings.push_back({COLOR_3DLIGHT, COLOR_3DDKSHADOW});
    else if (edge & Edge::BDR_SUNKENOUTER)
        rings.push_back({COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT});
    if (edge & Edge::BDR_RAISEDINNER)
        rings.push_back({COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW});
    else if (edge & Edge::BDR_SUNKENINNER)
        rings.push_back({COLOR_3DDKSHADOW, COLOR_3DLIGHT});
    return rings;
}

} // namespace

QRgb toQRgb(OleColor colour)
{
    return qRgb(redOf(colour), greenOf(colour), blueOf(colour));
}

OleColor fromQRgb(QRgb rgb)
{
    return qel::rgb(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

int qtTextFlags(unsigned dtFlags)
{
    int flags = 0;
    // Vertical placement is honoured only for single-line text; multi-line text is always
    // top-aligned and wraps only with WORDBREAK.
    if (dtFlags & DT::SINGLELINE) {
        flags |= Qt::TextSingleLine;
        if (dtFlags & DT::VCENTER)
            flags |= Qt::AlignVCenter;
        else if (dtFlags & DT::BOTTOM)
            flags |= Qt::AlignBottom;
        else
            flags |= Qt::AlignTop;
    } else {
        // vertical placement applies to single lines only
        flags |= Qt::AlignTop;
        if (dtFlags & DT::WORDBREAK)
            flags |= Qt::TextWordWrap;
    }
    if (dtFlags & DT::CENTER)
        flags |= Qt::AlignHCenter;
    else if (dtFlags & DT::RIGHT)
        flags |= Qt::AlignRight;
    else
        flags |= Qt::AlignLeft;
    // Without NOPREFIX, "&" marks a mnemonic, which Qt underlines instead of drawing.
    if (!(dtFlags & DT::NOPREFIX))
        flags |= Qt::TextShowMnemonic;
    return flags;
}

// The size is raised to at least 1x1 so the image is never null, and it starts filled with the
// default background, black.
PixelCanvas::PixelCanvas(QSize size)
    : m_image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32)
{
    fillAll(m_background);
}

void PixelCanvas::Resize(QSize size)
{
    const QSize wanted = size.expandedTo(QSize(1, 1));
    // The image is reallocated only when the size changes, but the fill below runs either way, so
    // even an unchanged size clears the surface.
    if (wanted != m_image.size())
        m_image = QImage(wanted, QImage::Format_RGB32);
    fillAll(m_background);
}

void PixelCanvas::SetBackground(OleColor colour)
{
    // The high byte is dropped so Background() always returns a plain 24-bit colour.
    m_background = colour & 0x00FFFFFFu;
    fillAll(m_background);
}

void PixelCanvas::Clear()
{
    fillAll(m_background);
}

void PixelCanvas::fillAll(OleColor colour)
{
    m_image.fill(toQRgb(colour));
}

void PixelCanvas::plot(int x, int y, QRgb rgb)
{
    // Writes outside the image are dropped, which lets lines and frames run past the edges.
    if (x < 0 || y < 0 || x >= m_image.width() || y >= m_image.height())
        return;
    // Format_RGB32 stores one QRgb per pixel, so a scan line is indexed by x directly.
    reinterpret_cast<QRgb *>(m_image.scanLine(y))[x] = rgb;
}

void PixelCanvas::MoveTo(int x, int y)
{
    m_position = QPoint(x, y);
}

void PixelCanvas::LineTo(int x, int y, OleColor colour)
{
    // Bresenham from the current position, every point but the last; the walk starts at the start point
    // whichever way the line runs, so a reversed line paints its start and leaves out its end
    const QRgb rgb = toQRgb(colour);
    int cx = m_position.x();
    int cy = m_position.y();
    // Bresenham for all octants: dy is kept negative so that error = dx + dy weighs both steps.
    // Example: (0,0) to (3,1) gives dx 3, dy -1 and error 2, and plots (0,0), (1,0) and (2,1).
    const int dx = std::abs(x - cx);
    const int dy = -std::abs(y - cy);
    const int sx = cx < x ? 1 : -1;
    const int sy = cy < y ? 1 : -1;
    int error = dx + dy;
    // The walk stops on arriving at the end point, so that point is never plotted; a line to the
    // current position draws nothing.
    while (cx != x || cy != y) {
        plot(cx, cy, rgb);
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            cx += sx;
        }
        if (twice <= dx) {
            error += dx;
            cy += sy;
        }
    }
    // The end point becomes the current position, so the next LineTo continues from it.
    m_position = QPoint(x, y);
}

void PixelCanvas::PlotLine(int x1, int y1, int x2, int y2, OleColor colour)
{
    MoveTo(x1, y1);
    LineTo(x2, y2, colour);
}

void PixelCanvas::FillRect(int left, int top, int right, int bottom, OleColor colour)
{
    const QRgb rgb = toQRgb(colour);
    // The rectangle is clipped to the image; a reversed or fully outside rectangle leaves an empty
    // loop.
    const int x0 = std::max(left, 0);
    const int x1 = std::min(right, m_image.width());
    const int y0 = std::max(top, 0);
    const int y1 = std::min(bottom, m_image.height());
    for (int y = y0; y < y1; ++y) {
        auto *line = reinterpret_cast<QRgb *>(m_image.scanLine(y));
        for (int x = x0; x < x1; ++x)
            line[x] = rgb;
    }
}

void PixelCanvas::FillRect(const QRect &rect, OleColor colour)
{
    // QRect::right() is left + width - 1, so the exclusive right and bottom edges are rebuilt from
    // width and height.
    FillRect(rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height(), colour);
}

void PixelCanvas::SetPixel(int x, int y, OleColor colour)
{
    plot(x, y, toQRgb(colour));
}

std::int64_t PixelCanvas::GetPixel(int x, int y) const
{
    // -1 can mark "outside" because every real colour fits in 24 bits.
    if (x < 0 || y < 0 || x >= m_image.width() || y >= m_image.height())
        return -1;
    return fromQRgb(m_image.pixel(x, y));
}

void PixelCanvas::DrawEdge(const QRect &gdiRect, unsigned edge, unsigned flags)
{
    // gdiRect holds (left, top, right, bottom) as QRect's x, y, and x + width, y + height
    int left = gdiRect.x();
    int top = gdiRect.y();
    int right = gdiRect.x() + gdiRect.width();
    int bottom = gdiRect.y() + gdiRect.height();
    // Each ring shrinks the rectangle by one pixel on every flagged side, and the loop stops once
    // nothing is left.
    for (const EdgeColours &ring : edgeRings(edge)) {
        if (right <= left || bottom <= top)
            break;
        const OleColor light = SysColors::Get(ring.topLeft);
        const OleColor dark = SysColors::Get(ring.bottomRight);
        // Light lines stop one pixel short so the dark lines drawn after them take the corners.
        // Example: for (0,0,4,4) with BF_RECT, pixels (3,0) and (0,3) end up dark.
        if (flags & Edge::BF_TOP)
            FillRect(left, top, right - 1, top + 1, light);
        if (flags & Edge::BF_LEFT)
            FillRect(left, top, left + 1, bottom - 1, light);
        if (flags & Edge::BF_BOTTOM)
            FillRect(left, bottom - 1, right, bottom, dark);
        if (flags & Edge::BF_RIGHT)
            FillRect(right - 1, top, right, bottom, dark);
        if (flags & Edge::BF_LEFT)
            ++left;
        if (flags & Edge::BF_TOP)
            ++top;
        if (flags & Edge::BF_RIGHT)
            --right;
        if (flags & Edge::BF_BOTTOM)
            --bottom;
    }
}

void PixelCanvas::DrawFocusRect(const QRect &gdiRect, OleColor textColour, OleColor backColour)
{
    const int left = gdiRect.x();
    const int top = gdiRect.y();
    const int right = gdiRect.x() + gdiRect.width();
    const int bottom = gdiRect.y() + gdiRect.height();
    if (right <= left || bottom <= top)
        return;
    // Pixels outside the surface read as -1 and are skipped; XOR makes a second call undo the
    // first.
    const auto invert = [&](int x, int y) {
        const std::int64_t pixel = GetPixel(x, y);
        if (pixel < 0)
            return;
        // Parity uses surface coordinates, so the dot pattern stays aligned however the rectangle
        // moves.
        const OleColor with = ((x + y) % 2 == 0) ? backColour : textColour;
        SetPixel(x, y, OleColor(pixel) ^ (with & 0x00FFFFFFu));
    };
    for (int x = left; x < right; ++x) {
        invert(x, top);
        // A one-row rectangle would otherwise invert its only row twice and cancel the frame.
        if (bottom - 1 != top)
            invert(x, bottom - 1);
    }
    // The sides skip the top and bottom rows, which the first loop already inverted.
    for (int y = top + 1; y < bottom - 1; ++y) {
        invert(left, y);
        if (right - 1 != left)
            invert(right - 1, y);
    }
}

void PixelCanvas::DrawText(const QString &text, const QRect &rect, unsigned dtFlags, const QFont &font, OleColor colour)
{
    const int flags = qtTextFlags(dtFlags);
    // The sink sees the run before painting, with the colour cut to 24 bits.
    if (m_textSink)
        m_textSink(TextRun {text, rect, dtFlags, flags, font, colour & 0x00FFFFFFu});
    QPainter painter(&m_image);
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(toQRgb(colour)));
    painter.drawText(rect, flags, text);
}

void PixelCanvas::DrawPicture(const Picture &picture, const QRect &target)
{
    if (picture.isEmpty() || target.isEmpty())
        return;
    // A bitmap goes in at its own size and drawPixmap scales it; an icon is asked for its image at
    // the target size.
    const QPixmap source = picture.type() == Picture::Type::Bitmap ? picture.bitmap() : picture.pixmap(target.size());
    if (source.isNull())
        return;
    QPainter painter(&m_image);
    // Smoothing is off so that scaled pixels stay hard-edged.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawPixmap(target, source);
}

void PixelCanvas::Paint(const std::function<void(QPainter &)> &draw)
{
    QPainter painter(&m_image);
    // The painter ends when draw returns, so none outlives the call.
    draw(painter);
}

} // namespace qel
