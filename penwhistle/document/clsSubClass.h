#pragma once

#include "platform/hook/WindowSubclass.h"

#include <QObject>
#include <cstdint>

namespace penwhistle {

// The result value that means "not handled": the message then goes on to the window's own handling.
constexpr std::intptr_t NotHandled = -10;

// Subclasses one window through the hook layer: every message of the window raises WMArrival before the
// window handles it. A receiver that runs the window's own handling itself (callWindProc) or sets lRetVal
// takes the message over; otherwise the window handles it as usual once WMArrival has returned.
class clsSubClass final : public QObject
{
    Q_OBJECT

public:
    explicit clsSubClass(QObject *parent = nullptr);
    ~clsSubClass() override;

    qel::WindowHandle mhWnd = 0;

    // The window's own handling of the message being delivered; its result.
    std::intptr_t callWindProc(qel::WindowHandle hwnd, std::uint32_t uMsg, std::intptr_t wParam, std::intptr_t lParam);
    // True when the window is subclassed (also when it already was); false for a window that is gone.
    bool Enable(qel::WindowHandle hwnd);
    void Unsubclass();
    bool isEnabled() const { return m_hook != nullptr; }

signals:
    void WMArrival(qel::WindowHandle &hwnd, std::uint32_t &uMsg, std::intptr_t &wParam, std::intptr_t &lParam,
        std::intptr_t &lRetVal);

private:
    void ForwardMessage(bool &handled, std::intptr_t &result, qel::WindowHandle &hwnd, std::uint32_t &uMsg,
        std::intptr_t &wParam, std::intptr_t &lParam);

    qel::WindowSubclass *m_hook = nullptr;
    bool m_calledOriginal = false;
};

} // namespace penwhistle
