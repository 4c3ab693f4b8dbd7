#pragma once

#include "platform/hook/Messages.h"

#include <QtGlobal>
#include <cstdint>
#include <functional>
#include <vector>

class QEvent;
class QWidget;

namespace qel {

// A window as a number, as hook callbacks receive it; resolves back to the widget while it lives.
using WindowHandle = quintptr;
class WindowHandles
{
public:
    static WindowHandle Of(QWidget *widget);
    static QWidget *From(WindowHandle handle);
    static bool IsWindow(WindowHandle handle);
};

// Which table of an entry a message goes to. Callers that number these differently translate their own
// values into this type in one place.
enum class When { Before = 1, After = 2, Both = 3 };

// The message number that stands for every message.
constexpr std::int32_t AllMessages = -1;

// A hook callback: bBefore tells the table; setting bHandled in the before call skips the window's own
// handling (and the after call), and lReturn is the message's result.
using HookProc = std::function<void(bool bBefore, bool &bHandled, std::intptr_t &lReturn, WindowHandle &hwnd,
    std::uint32_t &uMsg, std::intptr_t &wParam, std::intptr_t &lParam)>;

class HookChain;

// One hook on a widget's messages. All hooks of a widget share one event filter, which runs them newest
// first: the before table's callback, then (unless handled) the older hooks and finally the widget's own
// event handling, then the after table's callback. Messages come from the widget's Qt events (Messages.h);
// events with no message, or that no hook asks for, pass through untouched.
//
// A few messages have no event of their own and reach only the hooks that name them (AllMessages alone does not
// start them): WM_NCPAINT follows the widget's paint, since a child widget paints its frame with its contents,
// so that after callbacks draw over the finished frame; a direct child widget's paint sends the widget
// WM_CTLCOLOREDIT (edit children) or WM_CTLCOLORLISTBOX (list children) before the child paints, and WM_DRAWITEM
// after it, each with the child's handle in lParam. Their own handling is the widget's default answer (below).
class WindowSubclass
{
public:
    enum class AddResult { Ok, Overflow };

    // Starts a hook on the widget. capacity limits each table (-1: unlimited). The hook lives until End()
    // or the widget's destruction; the pointer must not be used after either.
    static WindowSubclass *Begin(QWidget *widget, HookProc proc, int capacity = -1);

    // Adds a message to one or both tables; AllMessages makes a table take every message.
    AddResult AddMsg(std::int32_t message, When when);
    // Removes a message (AllMessages empties the table); false when it was not there.
    bool DelMsg(std::int32_t message, When when);
    // Runs the window's own handling (the older hooks, then the widget) for the given event, or for the one
    // being dispatched when none is given; outside a dispatch there is nothing to run and the result is 0.
    // A before callback that calls it sets bHandled, or the handling runs a second time.
    std::intptr_t CallOrigWndProc(
        std::uint32_t message, std::intptr_t wParam, std::intptr_t lParam, QEvent *event = nullptr);
    // Empties both tables at once, so a nested call reaches no callback, and removes the hook as soon as no
    // call of it is running.
    void End();

    // Runs a message that has no Qt event through the widget's hooks; the widget's own handling is its default
    // answer: for WM_CTLCOLOREDIT and WM_CTLCOLORLISTBOX the background brush of the child in lParam (of the
    // widget when lParam names none), 0 for every other message. Without hooks the default answer alone.
    static std::intptr_t SendMessage(
        QWidget *widget, std::uint32_t message, std::intptr_t wParam, std::intptr_t lParam);

    QWidget *widget() const { return m_widget; }
    WindowHandle handle() const { return m_handle; }
    bool isEnded() const { return m_ended; }
    // The table's messages; a table that takes every message holds just AllMessages.
    const std::vector<std::int32_t> &messages(When when) const;
    bool wants(std::uint32_t message, When when) const;

private:
    friend class HookChain;
    WindowSubclass(QWidget *widget, HookProc proc, int capacity);

    QWidget *m_widget = nullptr;
    WindowHandle m_handle = 0;
    HookProc m_proc;
    int m_capacity = -1;
    std::vector<std::int32_t> m_before;
    std::vector<std::int32_t> m_after;
    int m_nesting = 0;
    bool m_ended = false;
    HookChain *m_chain = nullptr;
};

} // namespace qel
