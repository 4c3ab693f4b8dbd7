/*
 * Turns Qt mouse events into the button, shift mask and position that a button's mouse events
 * carry. It also keeps a flag so that only a release coming after a press, over the control's
 * shape, counts as a click.
 */
#include "controls/common/ButtonPress.h"

#include "platform/core/VirtualKeys.h"

#include <QMouseEvent>
#include <QRegion>

namespace qel {

MouseArgs mouseArgsOf(const QMouseEvent &event)
{
    const QPointF at = event.position();
    // Qt's move events name no changed button, so a move carries the buttons held instead.
    const std::int16_t button = event.type() == QEvent::MouseMove ? VirtualKeys::Buttons(event.buttons())
                                                                  : VirtualKeys::Button(event.button());
    return {button, VirtualKeys::ShiftMask(event.modifiers()), float(at.x()), float(at.y())};
}

MouseArgs ButtonPress::press(const QMouseEvent &event)
{
    m_armed = true;
    return mouseArgsOf(event);
}

ButtonPress::Release ButtonPress::release(const QMouseEvent &event, const QRegion &region, const QRect &bounds)
{
    // hit-testing follows the window region, once the control has one
    const QRegion shape = region.isEmpty() ? QRegion(bounds) : region;
    const bool click = m_armed && shape.contains(event.position().toPoint());
    // Every release disarms, so a later release without a fresh press never clicks.
    m_armed = false;
    return {mouseArgsOf(event), click};
}

} // namespace qel
