#include "controls/common/ClickableButton.h"

#include <QMouseEvent>
#include <QRegion>

namespace qel {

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
