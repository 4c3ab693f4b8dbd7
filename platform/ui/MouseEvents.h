#pragma once

#include <QMouseEvent>

namespace qel {

// The event as a mouse event, or nullptr for an event of another kind: an event filter sees every kind of event,
// and reading another kind as a mouse event is undefined.
inline const QMouseEvent *mouseEventOf(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return static_cast<const QMouseEvent *>(event);
    default:
        return nullptr;
    }
}

} // namespace qel
