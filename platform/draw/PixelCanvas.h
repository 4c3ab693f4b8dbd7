#pragma once

#include "platform/core/Colors.h"

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <cstdint>
#include <functional>

class QPainter;

namespace qel {

class Picture;

// Edge and flag bits of DrawEdge.
namespace Edge {
constexpr unsigned BDR_RAISEDOUTER = 0x1;
constexpr unsigned BDR_SUNKENOUTER = 0x2;
constexpr unsigned BDR_RAISEDINNER = 0x4;
constexpr unsigned BDR_SUNKENINNER = 0x8;
constexpr unsigned EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;
constexpr unsigned EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;
constexpr unsigned BF_LEFT = 0x1;
constexpr unsigned BF_TOP = 0x2;
constexpr unsigned BF_RIGHT = 0x4;
constexpr unsigned BF_BOTTOM = 0x8;
constexpr unsigned BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM;
} // namespace Edge

// Text layout flags of DrawText.
namespace DT {
constexpr unsigned CENTER = 0x1;
constexpr unsigned RIGHT = 0x2;
constexpr unsigned VCENTER = 0x4;
constexpr unsigned BOTTOM = 0x8;
constexpr unsigned WORDBREAK = 0x10;
constexpr unsigned SINGLELINE = 0x20;
constexpr unsigned NOPREFIX = 0x800;
} // namespace DT

// The Qt alignment and text flags that lay text out as the DrawText flags do.
int qtTextFlags(unsigned dtFlags);

// One text drawn on a canvas, as a recording sink sees it (tests check captions this way, never by glyph pixels).
struct TextRun
{
    QString text;
    QRect rect;
    unsigned dtFlags = 0;
    int qtFlags = 0;
    QFont font;
    OleColor colour = 0;
};

// A surface drawn with GDI's pixel rules, so that looks given pixel by pixel come out exactly:
// a line leaves out its end point, a fill leaves out its right column and bottom row, colours are
// 0x00BBGGRR (only the low 24 bits are used). Text, pictures and theme parts go through QPainter.
class PixelCanvas
{
public:
    explicit PixelCanvas(QSize size = QSize(1, 1));

    // A new size keeps nothing: the image is refilled with the background colour.
    void Resize(QSize size);
    QSize size() const { return m_image.size(); }
    const QImage &Image() const { return m_image; }

    // Remembers the colour and fills the whole surface with it.
    void SetBackground(OleColor colour);
    OleColor Background() const { return m_background; }
    // Fills the whole surface with the remembered background colour.
    void Clear();

    // The current position carries over from one LineTo to the next.
    void MoveTo(int x, int y);
    void LineTo(int x, int y, OleColor colour);
    void PlotLine(int x1, int y1, int x2, int y2, OleColor colour);
    // Half-open: columns left..right-1, rows top..bottom-1; empty when right <= left or bottom <= top.
    void FillRect(int left, int top, int right, int bottom, OleColor colour);
    void FillRect(const QRect &rect, OleColor colour);
    void SetPixel(int x, int y, OleColor colour);
    // The colour at (x, y); -1 outside the surface.
    std::int64_t GetPixel(int x, int y) const;

    // A 3-D edge around the GDI rectangle (left, top, right, bottom) in the system's 3-D colours; the
    // bottom/right colour owns the top-right and bottom-left corners of each ring.
    void DrawEdge(const QRect &gdiRect, unsigned edge, unsigned flags);
    // The system's dotted focus frame on the border of the GDI rectangle: a checkerboard anchored at (0, 0) XORs
    // the pixels where x + y is even with the back colour and the others with the text colour, so drawing it
    // twice restores the pixels.
    void DrawFocusRect(const QRect &gdiRect, OleColor textColour, OleColor backColour = 0xFFFFFF);
    void DrawText(const QString &text, const QRect &rect, unsigned dtFlags, const QFont &font, OleColor colour);
    // The picture scaled to the target without smoothing; icons keep their transparency.
    void DrawPicture(const Picture &picture, const QRect &target);
    // Direct QPainter drawing (themes, ellipses); the painter lives for the call only.
    void Paint(const std::function<void(QPainter &)> &draw);

    // Every DrawText is also reported here when set.
    void setTextSink(std::function<void(const TextRun &)> sink) { m_textSink = std::move(sink); }

private:
    void fillAll(OleColor colour);
    void plot(int x, int y, QRgb rgb);

    QImage m_image;
    OleColor m_background = 0;
    QPoint m_position;
    std::function<void(const TextRun &)> m_textSink;
};

// 0x00BBGGRR to and from Qt's 0xAARRGGBB.
QRgb toQRgb(OleColor colour);
OleColor fromQRgb(QRgb rgb);

} // namespace qel
