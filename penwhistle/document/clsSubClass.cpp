/*
 * Hooks one window through the hook layer and turns each of its messages into a WMArrival signal,
 * raised before the window handles it. Enable installs the hook, and Unsubclass, the destructor or
 * the window's destruction drops it. A receiver takes a message over by calling callWindProc or by
 * setting lRetVal, and ForwardMessage then reports it to the hook as handled.
 */
#include "penwhistle/document/clsSubClass.h"

#include <QPointer>
#include <QWidget>

namespace penwhistle {

clsSubClass::clsSubClass(QObject *parent)
    : QObject(parent)
{
}

clsSubClass::~clsSubClass()
{
    Unsubclass();
}

bool clsSubClass::Enable(qel::WindowHandle hwnd)
{
    // A second Enable keeps the first hook, even when given a different window.
    if (m_hook)
        return true;
    QWidget *widget = qel::WindowHandles::From(hwnd);
    if (!widget)
        return false;
    mhWnd = hwnd;
    // The callback holds a guarded pointer, so messages that arrive after this object is deleted
    // are dropped.
    const QPointer<clsSubClass> self(this);
    m_hook = qel::WindowSubclass::Begin(widget,
        [self](bool, bool &handled, std::intptr_t &result, qel::WindowHandle &window, std::uint32_t &message,
            std::intptr_t &wParam, std::intptr_t &lParam) {
            if (self)
                self->ForwardMessage(handled, result, window, message, wParam, lParam);
        });
    m_hook->AddMsg(qel::AllMessages, qel::When::Before);
    // the hook ends with the window; forget it then
    connect(widget, &QObject::destroyed, this, [this] { m_hook = nullptr; });
    return true;
}

void clsSubClass::Unsubclass()
{
    if (!m_hook)
        return;
    // Disconnected first, so the window's later destruction no longer clears the hook pointer.
    if (QWidget *widget = m_hook->widget())
        disconnect(widget, &QObject::destroyed, this, nullptr);
    m_hook->End();
    m_hook = nullptr;
}

std::intptr_t clsSubClass::callWindProc(
    qel::WindowHandle, std::uint32_t uMsg, std::intptr_t wParam, std::intptr_t lParam)
{
    if (!m_hook)
        return 0;
    m_calledOriginal = true;
    return m_hook->CallOrigWndProc(uMsg, wParam, lParam);
}

void clsSubClass::ForwardMessage(bool &handled, std::intptr_t &result, qel::WindowHandle &hwnd, std::uint32_t &uMsg,
    std::intptr_t &wParam, std::intptr_t &lParam)
{
    // Saved and put back after the signal, because callWindProc can make the window send a nested
    // message whose forwarding would otherwise reset the flag of the one in progress.
    const bool outer = m_calledOriginal;
    m_calledOriginal = false;
    std::intptr_t lRetVal = NotHandled;
    emit WMArrival(hwnd, uMsg, wParam, lParam, lRetVal);
    // After callWindProc with no lRetVal set, the result is NotHandled itself.
    if (m_calledOriginal || lRetVal != NotHandled) {
        handled = true;
        result = lRetVal;
    }
    m_calledOriginal = outer;
}

} // namespace penwhistle
