/*
 * Draws a rectangle border and nothing else, and takes no mouse input. Each setter stores one
 * property and asks for a repaint, and paintEvent reads all three. Solid styles, including
 * InsideSolid and unknown values, are filled as four pixel bands; other styles are stroked with a
 * pen inset by half its width.
 */
#include "controls/BTN/BTNShape.h"

#include <QPainter>

namespace qel {

namespace {

// Transparent also maps to SolidLine, so paintEvent tests for it first.
Qt::PenStyle penStyle(std::int16_t style)
{
    switch (style) {
    case ShapeBorderStyle::Dash:
        return Qt::DashLine;
    case ShapeBorderStyle::Dot:
        return Qt::DotLine;
    case ShapeBorderStyle::DashDot:
        return Qt::DashDotLine;
    case ShapeBorderStyle::DashDotDot:
        return Qt::DashDotDotLine;
    default:
        return Qt::SolidLine;
    }
}

} // namespace

BTNShape::BTNShape(QWidget *parent)
    : QWidget(parent)
{
    // the shape is drawn over its container; clicks go to the container
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BTNShape::SetBorderColor(OleColor colour)
{
    m_BorderColor = colour;
    update();
}

void BTNShape::SetBorderWidth(int width)
{
    // Widths below 1, zero and negatives included, become 1.
    m_BorderWidth = std::max(width, 1);
    update();
}

void BTNShape::SetBorderStyle(std::int16_t style)
{
    m_BorderStyle = style;
    update();
}

void BTNShape::paintEvent(QPaintEvent *)
{
    if (m_BorderStyle == ShapeBorderStyle::Transparent)
        return;
    QPainter painter(this);
    const QColor colour = toQColor(m_BorderColor);
    // The width is capped at half the size rounded up: on a 5 by 20 widget a width of 4 becomes 3.
    const int w = std::min({m_BorderWidth, (width() + 1) / 2, (height() + 1) / 2});
    const QRect bounds = rect();
    if (penStyle(m_BorderStyle) == Qt::SolidLine) {
        // four bands inside the bounds, exact to the pixel
        painter.fillRect(QRect(bounds.left(), bounds.top(), bounds.width(), w), colour);
        painter.fillRect(QRect(bounds.left(), bounds.bottom() - w + 1, bounds.width(), w), colour);
        painter.fillRect(QRect(bounds.left(), bounds.top(), w, bounds.height()), colour);
        painter.fillRect(QRect(bounds.right() - w + 1, bounds.top(), w, bounds.height()), colour);
        return;
    }
    QPen pen(colour, w, penStyle(m_BorderStyle), Qt::FlatCap, Qt::MiterJoin);
    painter.setPen(pen);
    const qreal half = w / 2.0;
    painter.drawRect(QRectF(bounds).adjusted(half, half, -half, -half));
}

} // namespace qel
