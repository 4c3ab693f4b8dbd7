#include "controls/BTN/BTNLabel.h"

#include "platform/core/Twips.h"
#include "platform/core/VbText.h"

#include <QMouseEvent>

namespace qel {

BTNLabel::BTNLabel(QWidget *parent)
    : ClickLabel(QString(), parent)
{
    setMouseTracking(true);
}

void BTNLabel::Move(double left, double top, double width, double height)
{
    m_twips = QRectF(left, top, width, height);
    setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

void BTNLabel::SetCaption(const QString &caption)
{
    m_Caption = caption;
    setText(labelCaption(caption));
}

void BTNLabel::SetForeColor(OleColor colour)
{
    m_ForeColor = colour;
    QPalette shown = palette();
    shown.setColor(QPalette::WindowText, toQColor(colour));
    setPalette(shown);
}

void BTNLabel::report(QMouseEvent *event)
{
    if (onMouse)
        onMouse(event);
    // the label's events are its own: they do not go on to the holder as the holder's
    event->accept();
}

void BTNLabel::mousePressEvent(QMouseEvent *event)
{
    ClickLabel::mousePressEvent(event);
    report(event);
}

void BTNLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // the release is heard before the click it makes
    if (onMouse)
        onMouse(event);
    ClickLabel::mouseReleaseEvent(event);
    event->accept();
}

void BTNLabel::mouseMoveEvent(QMouseEvent *event)
{
    report(event);
}

void BTNLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    // the second press of a double click is a double click only, never another press
    report(event);
}

} // namespace qel
