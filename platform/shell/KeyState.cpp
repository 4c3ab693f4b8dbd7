#include "platform/shell/KeyState.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>

namespace qel {

namespace {

int virtualKeyOf(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Escape:
        return VirtualKey::Escape;
    case Qt::Key_Shift:
        return VirtualKey::Shift;
    case Qt::Key_Control:
        return VirtualKey::Control;
    case Qt::Key_Alt:
        return VirtualKey::Menu;
    default:
        return 0;
    }
}

} // namespace

QtKeyState::QtKeyState(std::set<int> forcedDown, QObject *parent)
    : QObject(parent)
    , m_forcedDown(std::move(forcedDown))
{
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
    const Qt::KeyboardModifiers modifiers = QGuiApplication::queryKeyboardModifiers();
    switch (virtualKey) {
    case VirtualKey::Shift:
        return modifiers.testFlag(Qt::ShiftModifier);
    case VirtualKey::Control:
        return modifiers.testFlag(Qt::ControlModifier);
    case VirtualKey::Menu:
        return modifiers.testFlag(Qt::AltModifier);
    default:
        return m_pressed.count(virtualKey) > 0;
    }
}

std::set<int> QtKeyState::parseKeyList(const QString &list)
{
    std::set<int> keys;
    const QStringList names = list.toLower().split(u',', Qt::SkipEmptyParts);
    for (const QString &raw : names) {
        const QString name = raw.trimmed();
        if (name == QLatin1String("ctrl") || name == QLatin1String("control"))
            keys.insert(VirtualKey::Control);
        else if (name == QLatin1String("shift"))
            keys.insert(VirtualKey::Shift);
        else if (name == QLatin1String("alt"))
            keys.insert(VirtualKey::Menu);
        else if (name == QLatin1String("esc") || name == QLatin1String("escape"))
            keys.insert(VirtualKey::Escape);
    }
    return keys;
}

bool QtKeyState::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const auto *keyEvent = static_cast<QKeyEvent *>(event);
        if (const int key = virtualKeyOf(keyEvent->key()); key != 0 && !keyEvent->isAutoRepeat()) {
            if (event->type() == QEvent::KeyPress)
                m_pressed.insert(key);
            else
                m_pressed.erase(key);
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace qel
