/*
 * Tracks which keys are held. Modifiers come from a live query of the window system, and other
 * keys from the presses and releases that an event filter on the whole application sees. isKeyDown
 * reads the held set, and wentDown also reads the presses seen since the last forget.
 */
#include "platform/shell/KeyState.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>

namespace qel {

QtKeyState::QtKeyState(std::set<int> forcedDown, QObject *parent)
    : QObject(parent)
    , m_forcedDown(std::move(forcedDown))
{
    // Without an application object no filter is installed, so only forced keys and the modifier
    // query ever report a key.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

QtKeyState::~QtKeyState()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

bool QtKeyState::isKeyDown(int virtualKey) const
{
    if (m_forcedDown.count(virtualKey))
        return true;
    // the window system is asked (a round trip to the X server) only for the modifiers: a bulk edit asks for ESC
    // after each replacement
    switch (virtualKey) {
    case VirtualKeys::VK_SHIFT:
        return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
    case VirtualKeys::VK_CONTROL:
        return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
    case VirtualKeys::VK_MENU:
        return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier);
    default:
        return m_pressed.count(virtualKey) > 0;
    }
}

bool QtKeyState::wentDown(int virtualKey) const
{
    // A key pressed and let go between two checks stays in m_wentDown, so it counts even though it
    // is no longer held.
    return m_wentDown.count(virtualKey) > 0 || isKeyDown(virtualKey);
}

std::set<int> QtKeyState::parseKeyList(const QString &list)
{
    std::set<int> keys;
    // Names are matched without regard to case, split on commas with spaces trimmed: " Ctrl , ESC"
    // gives Control and Escape.
    const QStringList names = list.toLower().split(u',', Qt::SkipEmptyParts);
    for (const QString &raw : names) {
        const QString name = raw.trimmed();
        if (name == QLatin1String("ctrl") || name == QLatin1String("control"))
            keys.insert(VirtualKeys::VK_CONTROL);
        else if (name == QLatin1String("shift"))
            keys.insert(VirtualKeys::VK_SHIFT);
        else if (name == QLatin1String("alt"))
            keys.insert(VirtualKeys::VK_MENU);
        else if (name == QLatin1String("esc") || name == QLatin1String("escape"))
            keys.insert(VirtualKeys::VK_ESCAPE);
    }
    return keys;
}

bool QtKeyState::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ApplicationStateChange:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        // Any change of activation or focus empties the held set, because a release sent elsewhere
        // would leave a key stuck; m_wentDown is kept.
        m_pressed.clear();
        break;
    default:
        break;
    }
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const auto *keyEvent = static_cast<QKeyEvent *>(event);
        // Auto-repeated presses are skipped, and keys with no virtual code (0) are not tracked.
        if (const int key = VirtualKeys::FromQtKey(keyEvent->key()); key != 0 && !keyEvent->isAutoRepeat()) {
            if (event->type() == QEvent::KeyPress) {
                m_pressed.insert(key);
                m_wentDown.insert(key);
            } else {
                m_pressed.erase(key);
            }
        }
    }
    // The event is never consumed; the base filter passes it on.
    return QObject::eventFilter(watched, event);
}

} // namespace qel
