#include "controls/common/ClickableButton.h"

#include "platform/core/VirtualKeys.h"

#include <QMouseEvent>
#include <QRegion>

namespace qel {

ClickableButton::ClickableButton(QWidget *parent)
    : QWidget(parent)
{
    exposeAccessibleControl(this);
}

void ClickableButton::accessiblePress()
{
    // the steps of a left click in the button's corner, where the keyboard's press lands too
    const MouseArgs left {VirtualKeys::ButtonLeft, 0, 1, 1};
    mouseDownAction(left);
    mouseUpAction(left);
    clickAction();
}

void ClickableButton::mousePressEvent(QMouseEvent *event)
{
    mouseDownAction(m_press.press(*event));
}

void ClickableButton::mouseReleaseEvent(QMouseEvent *event)
{
    // the click is decided before the mouse-up step, whatever that step changes
    const ButtonPress::Release release = m_press.release(*event, clickRegion(), rect());
    mouseUpAction(release.args);
    if (release.click)
        clickAction();
}

void ClickableButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    m_press.pressAgain();
    secondPressAction(*event);
}

} // namespace qel
