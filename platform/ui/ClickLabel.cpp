#include "platform/ui/ClickLabel.h"

#include "platform/core/VbText.h"
#include "platform/ui/AccessibleControls.h"

#include <QMouseEvent>

namespace qel {

ClickLabel::ClickLabel(const QString &caption, QWidget *parent)
    : QLabel(labelCaption(caption), parent)
{
    // a screen reader presses it as a button, or as a link once it shows the hand
    makeAccessiblePressable(this);
}

void ClickLabel::setHandCursor(bool hand)
{
    if (hand)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    makeAccessiblePressable(this, hand ? QAccessible::Link : QAccessible::PushButton);
}

void ClickLabel::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    QLabel::mouseReleaseEvent(event);
    if (click)
        emit clicked();
}

} // namespace qel
