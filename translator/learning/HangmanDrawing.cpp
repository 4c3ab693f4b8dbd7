/*
 * Paints the gallows figure in a widget that covers the frame Shape4, using a 13-bit mask in which
 * bit n-1 shows element n. Each element is a line or an ellipse given in game-window twips;
 * local() shifts it by the frame's top-left corner and scales it to pixels. The setters change the
 * mask and call update, which schedules a repaint instead of drawing at once.
 */
#include "translator/learning/HangmanDrawing.h"

#include "platform/core/Twips.h"

#include <QPainter>

namespace translator {

namespace {

// Shape4, the frame of the drawing, in the window's twips.
constexpr qel::TwipsRect Shape4 {480, 720, 2295, 3735};

struct Element
{
    enum Kind { Line, Ellipse } kind;
    int x1, y1, x2, y2; // a line's end points, or an ellipse's left, top, width and height
};

// Entry i is element i+1, the same numbering the mask bits follow.
constexpr Element Elements[HangmanDrawing::ElementCount] = {
    {Element::Line, 2400, 4200, 600, 4200}, // base
    {Element::Line, 720, 960, 720, 4200}, // post
    {Element::Line, 1920, 960, 720, 960}, // beam
    {Element::Line, 1920, 1320, 1920, 960}, // rope
    {Element::Ellipse, 1440, 1320, 975, 975}, // head
    {Element::Line, 1920, 2280, 1920, 3360}, // body
    {Element::Line, 1920, 3360, 1440, 4080}, // leg, left
    {Element::Line, 2400, 4080, 1920, 3360}, // leg, right
    {Element::Line, 1320, 2880, 1920, 2640}, // arm, left
    {Element::Line, 1920, 2640, 2520, 2880}, // arm, right
    {Element::Ellipse, 1680, 1560, 135, 135}, // eye
    {Element::Ellipse, 2040, 1560, 135, 135}, // eye
    {Element::Line, 1800, 2040, 2040, 2040}, // mouth
};

// A point of the window in the widget's pixels.
QPointF local(int xTwips, int yTwips)
{
    // For the base's start (2400, 4200) this gives (1920 / TwipsPerPixel, 3480 / TwipsPerPixel),
    // relative to the widget's own corner.
    return {double(xTwips - Shape4.left) / qel::TwipsPerPixel, double(yTwips - Shape4.top) / qel::TwipsPerPixel};
}

} // namespace

HangmanDrawing::HangmanDrawing(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Shape4"));
    setGeometry(Shape4.toPixels());
    // Clicks pass through the drawing to whatever lies beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

bool HangmanDrawing::isElementVisible(int element) const
{
    // A number outside 1 to 13, such as 0 or 14, reads as hidden instead of shifting past the
    // mask.
    return element >= 1 && element <= ElementCount && (m_mask & (1u << (element - 1)));
}

void HangmanDrawing::setElementVisible(int element, bool visible)
{
    if (element < 1 || element > ElementCount)
        return;
    // Element 13 uses bit 12, so the 16-bit mask holds all thirteen with room to spare.
    const auto bit = std::uint16_t(1u << (element - 1));
    m_mask = visible ? std::uint16_t(m_mask | bit) : std::uint16_t(m_mask & ~bit);
    update();
}

void HangmanDrawing::hideAllElements()
{
    m_mask = 0;
    update();
}

void HangmanDrawing::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    // Shrinking by one pixel keeps the frame's right and bottom edges inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    // Antialiasing is switched on only after the frame is drawn, so just the figure is smoothed.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 2));
    for (int i = 0; i < ElementCount; ++i) {
        if (!isElementVisible(i + 1))
            continue;
        const Element &element = Elements[i];
        if (element.kind == Element::Line) {
            painter.drawLine(local(element.x1, element.y1), local(element.x2, element.y2));
        } else {
            const QPointF topLeft = local(element.x1, element.y1);
            // An ellipse's x2 and y2 are its width and height, scaled without the offset because
            // they are sizes, not positions.
            painter.drawEllipse(QRectF(topLeft, QSizeF(double(element.x2) / qel::TwipsPerPixel,
                                                       double(element.y2) / qel::TwipsPerPixel)));
        }
    }
}

} // namespace translator
