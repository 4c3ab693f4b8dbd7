#include "platform/ui/KeyboardReturn.h"

#include <QApplication>

namespace qel {

namespace {

// The window a box is shown over: a modal window that waits for an answer, else the active one.
QWidget *windowWithTheKeyboard()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

} // namespace

KeyboardReturn::KeyboardReturn()
    : m_window(windowWithTheKeyboard())
    , m_focus(m_window ? m_window->focusWidget() : nullptr)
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
