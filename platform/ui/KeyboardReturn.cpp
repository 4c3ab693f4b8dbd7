#include "platform/ui/KeyboardReturn.h"

#include <QApplication>

namespace qel {

KeyboardReturn::KeyboardReturn()
    : m_window(QApplication::activeWindow())
    , m_focus(QApplication::focusWidget())
{
}

KeyboardReturn::~KeyboardReturn()
{
    if (!m_window || !m_window->isVisible())
        return;
    m_window->activateWindow();
    if (m_focus && m_focus->isVisible() && m_focus->window() == m_window)
        m_focus->setFocus(Qt::ActiveWindowFocusReason);
}

} // namespace qel
