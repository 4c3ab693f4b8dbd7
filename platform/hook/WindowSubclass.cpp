#include "platform/hook/WindowSubclass.h"

#include "platform/core/Colors.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSet>
#include <QTextEdit>
#include <QWidget>
#include <algorithm>
#include <memory>

namespace qel {

namespace {

QHash<WindowHandle, QPointer<QWidget>> &handleTable()
{
    static QHash<WindowHandle, QPointer<QWidget>> table;
    return table;
}

bool tableWants(const std::vector<std::int32_t> &table, std::uint32_t message)
{
    if (table.size() == 1 && table.front() == AllMessages)
        return true;
    return std::find(table.begin(), table.end(), static_cast<std::int32_t>(message)) != table.end();
}

// The messages a direct child's paint sends its parent.
bool isChildMessage(std::int32_t message)
{
    return message == WM::CTLCOLOREDIT || message == WM::CTLCOLORLISTBOX || message == WM::DRAWITEM;
}

// The colour message a child sends before it paints: edits and lists ask for theirs, other children none.
std::optional<std::uint32_t> ctlColorMessage(const QWidget *child)
{
    if (qobject_cast<const QLineEdit *>(child) || qobject_cast<const QTextEdit *>(child)
        || qobject_cast<const QPlainTextEdit *>(child) || qobject_cast<const QAbstractSpinBox *>(child))
        return WM::CTLCOLOREDIT;
    if (qobject_cast<const QAbstractItemView *>(child))
        return WM::CTLCOLORLISTBOX;
    return std::nullopt;
}

// The colour a widget fills its background with; a scroll area's contents lie on its viewport.
Brush backgroundBrush(const QWidget *widget)
{
    if (const auto *area = qobject_cast<const QAbstractScrollArea *>(widget))
        widget = area->viewport();
    return static_cast<Brush>(fromQColor(widget->palette().color(widget->backgroundRole())));
}

// A widget's own answer to a message that has no Qt event.
std::intptr_t defaultAnswer(QWidget *widget, std::uint32_t message, std::intptr_t lParam)
{
    switch (message) {
    case WM::CTLCOLOREDIT:
    case WM::CTLCOLORLISTBOX: {
        const QWidget *child = WindowHandles::From(static_cast<WindowHandle>(lParam));
        return backgroundBrush(child ? child : widget);
    }
    default:
        return 0;
    }
}

// Mouse, wheel, key and context-menu input: what a disabled widget does not receive.
bool isInput(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

// Events that Qt hands to the parent widgets when the receiver does not accept them: the input above, tablet and
// touch input and the help events. Drags are left out: their accepted flag is the drop answer, and a parent that
// takes no drops is skipped anyway.
bool propagates(const QEvent *event)
{
    if (isInput(event))
        return true;
    switch (event->type()) {
    case QEvent::TabletMove:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::StatusTip:
    case QEvent::WhatsThisClicked:
    case QEvent::ToolTip:
    case QEvent::WhatsThis:
        return true;
    default:
        return false;
    }
}

// Whether an event reaching the widget's filter is the one the chain is delivering to the widget's own handling.
// Qt hands a wheel event that came from the window system to the widget as a copy of its own, so the copy counts
// as the event: otherwise each copy would run the chain again, without end.
bool passesThrough(const QEvent *passing, const QEvent *event)
{
    return event == passing || (event->type() == QEvent::Wheel && passing->type() == QEvent::Wheel);
}

} // namespace

// The one event filter of a hooked widget; a child of the widget, so it dies with it.
class HookChain final : public QObject
{
public:
    static HookChain *of(QWidget *widget, bool create);

    explicit HookChain(QWidget *widget)
        : QObject(widget)
        , m_widget(widget)
    {
        chains().insert(widget, this);
        widget->installEventFilter(this);
    }
    ~HookChain() override
    {
        // a chain dropped while empty may already have a successor on the same widget
        if (chains().value(m_widget) == this)
            chains().remove(m_widget);
    }

    WindowSubclass *add(std::unique_ptr<WindowSubclass> entry)
    {
        entry->m_chain = this;
        m_entries.push_back(std::move(entry));
        return m_entries.back().get();
    }

    std::intptr_t dispatch(
        int index, QEvent *event, WindowHandle hwnd, std::uint32_t message, std::intptr_t wParam, std::intptr_t lParam);
    int indexOf(const WindowSubclass *entry) const
    {
        for (int i = 0; i < int(m_entries.size()); ++i) {
            if (m_entries[i].get() == entry)
                return i;
        }
        return -1;
    }
    bool dispatching() const { return m_nesting > 0; }
    QEvent *currentEvent() const { return m_current; }
    void purge();
    // Runs a message without an event through the chain.
    std::intptr_t send(std::uint32_t message, std::intptr_t wParam, std::intptr_t lParam);
    // Starts watching the direct children's paints, once.
    void watchChildren();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool childEvent(QWidget *child, QEvent *event);
    // The widget's own handling of an event being dispatched.
    std::intptr_t deliver(QEvent *event);
    // A message that some live entry names in one of its tables (AllMessages does not count).
    bool named(std::uint32_t message) const;
    bool wanted(std::uint32_t message) const;

    static QHash<QWidget *, HookChain *> &chains()
    {
        static QHash<QWidget *, HookChain *> table;
        return table;
    }

    QWidget *m_widget;
    std::vector<std::unique_ptr<WindowSubclass>> m_entries;
    int m_nesting = 0;
    QEvent *m_current = nullptr;
    bool m_watchingChildren = false;
    // children whose paint runs inside this filter, so that their second pass goes straight through
    QSet<QObject *> m_childPainting;
    // events on their way through the widget's own handling, newest last; the filter lets them pass
    std::vector<QEvent *> m_passing;
};

HookChain *HookChain::of(QWidget *widget, bool create)
{
    if (HookChain *chain = chains().value(widget))
        return chain;
    return create ? new HookChain(widget) : nullptr;
}

bool HookChain::named(std::uint32_t message) const
{
    const auto names = [message](const std::vector<std::int32_t> &table) {
        return std::find(table.begin(), table.end(), static_cast<std::int32_t>(message)) != table.end();
    };
    return std::any_of(m_entries.begin(), m_entries.end(),
        [&](const auto &entry) { return !entry->m_ended && (names(entry->m_before) || names(entry->m_after)); });
}

bool HookChain::wanted(std::uint32_t message) const
{
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const auto &entry) {
        return !entry->m_ended && (entry->wants(message, When::Before) || entry->wants(message, When::After));
    });
}

void HookChain::watchChildren()
{
    if (m_watchingChildren)
        return;
    m_watchingChildren = true;
    for (QObject *child : m_widget->children()) {
        if (child->isWidgetType())
            child->installEventFilter(this);
    }
}

bool HookChain::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_widget)
        return watched->isWidgetType() && childEvent(static_cast<QWidget *>(watched), event);
    if (!m_passing.empty() && passesThrough(m_passing.back(), event))
        return false;
    if (m_watchingChildren && event->type() == QEvent::ChildAdded) {
        QObject *child = static_cast<QChildEvent *>(event)->child();
        if (child->isWidgetType())
            child->installEventFilter(this);
    }
    // a disabled window is sent no input messages
    if (!m_widget->isEnabled() && isInput(event))
        return false;
    std::intptr_t wParam = 0;
    std::intptr_t lParam = 0;
    const std::optional<std::uint32_t> message = MessageFromEvent(m_widget, event, wParam, lParam);
    if (!message)
        return false;
    const bool framePaint = *message == WM::PAINT && named(WM::NCPAINT);
    if (!wanted(*message) && !framePaint)
        return false;
    // the widget's own handling runs inside the chain, so Qt must not run it again
    QPointer<HookChain> self(this);
    QEvent *const outer = m_current;
    m_current = event;
    dispatch(int(m_entries.size()) - 1, event, WindowHandles::Of(m_widget), *message, wParam, lParam);
    if (!self)
        return true;
    m_current = outer;
    if (framePaint) {
        send(WM::NCPAINT, 0, 0);
        if (!self)
            return true;
    }
    if (!dispatching())
        purge();
    return true;
}

std::intptr_t HookChain::deliver(QEvent *event)
{
    // Sent again through Qt's own delivery with this filter stepping aside, so the filters installed before
    // the hook (the scroll area's, which paints a text area and hands it its input; input methods') and the
    // widget's own handling run exactly as they would without a hook.
    m_passing.push_back(event);
    const bool result = QCoreApplication::instance()->notify(m_widget, event);
    m_passing.pop_back();
    // an input event nobody took has already gone up to the parents inside that delivery; accepting it keeps
    // the outer delivery, which sees this filter's answer, from sending it up a second time
    if (propagates(event) && !event->isAccepted())
        event->accept();
    return result ? 1 : 0;
}

bool HookChain::childEvent(QWidget *child, QEvent *event)
{
    if (event->type() != QEvent::Paint || child->parentWidget() != m_widget || child->isWindow()
        || m_childPainting.contains(child))
        return false;
    const WindowHandle handle = WindowHandles::Of(child);
    QPointer<HookChain> self(this);
    if (const std::optional<std::uint32_t> colour = ctlColorMessage(child); colour && named(*colour)) {
        send(*colour, 0, static_cast<std::intptr_t>(handle));
        if (!self)
            return false;
    }
    if (!named(WM::DRAWITEM))
        return false;
    // the item message follows the child's own painting, which runs here through all of the child's filters
    m_childPainting.insert(child);
    QCoreApplication::sendEvent(child, event);
    if (!self)
        return true;
    m_childPainting.remove(child);
    send(WM::DRAWITEM, 0, static_cast<std::intptr_t>(handle));
    return true;
}

std::intptr_t HookChain::send(std::uint32_t message, std::intptr_t wParam, std::intptr_t lParam)
{
    QPointer<HookChain> self(this);
    QEvent *const outer = m_current;
    m_current = nullptr;
    const std::intptr_t result
        = dispatch(int(m_entries.size()) - 1, nullptr, WindowHandles::Of(m_widget), message, wParam, lParam);
    if (!self)
        return result;
    m_current = outer;
    if (!dispatching())
        purge();
    return result;
}

std::intptr_t HookChain::dispatch(
    int index, QEvent *event, WindowHandle hwnd, std::uint32_t message, std::intptr_t wParam, std::intptr_t lParam)
{
    if (index < 0)
        return event ? deliver(event) : defaultAnswer(m_widget, message, lParam);
    WindowSubclass *entry = m_entries[index].get();
    if (entry->m_ended)
        return dispatch(index - 1, event, hwnd, message, wParam, lParam);
    ++m_nesting;
    ++entry->m_nesting;
    bool handled = false;
    std::intptr_t result = 0;
    std::uint32_t uMsg = message;
    if (entry->wants(message, When::Before) && entry->m_proc)
        entry->m_proc(true, handled, result, hwnd, uMsg, wParam, lParam);
    if (!handled) {
        result = dispatch(index - 1, event, hwnd, message, wParam, lParam);
        // the entry may have ended inside the nested call; its tables are empty then
        if (entry->wants(message, When::After) && entry->m_proc)
            entry->m_proc(false, handled, result, hwnd, uMsg, wParam, lParam);
    }
    --entry->m_nesting;
    --m_nesting;
    return result;
}

void HookChain::purge()
{
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                        [](const auto &entry) { return entry->m_ended && entry->m_nesting == 0; }),
        m_entries.end());
    if (m_entries.empty()) {
        m_widget->removeEventFilter(this);
        chains().remove(m_widget);
        deleteLater();
    }
}

WindowHandle WindowHandles::Of(QWidget *widget)
{
    if (!widget)
        return 0;
    const auto handle = reinterpret_cast<WindowHandle>(widget);
    auto &table = handleTable();
    const auto found = table.constFind(handle);
    if (found != table.constEnd() && found.value() == widget)
        return handle;
    table.insert(handle, widget);
    // a destroyed widget's handle names nothing, even before a later widget takes its address
    QObject::connect(widget, &QObject::destroyed, widget, [handle] { handleTable().remove(handle); });
    return handle;
}

QWidget *WindowHandles::From(WindowHandle handle)
{
    const auto found = handleTable().constFind(handle);
    if (found == handleTable().constEnd())
        return nullptr;
    if (found.value().isNull()) {
        handleTable().remove(handle);
        return nullptr;
    }
    return found.value().data();
}

bool WindowHandles::IsWindow(WindowHandle handle)
{
    return From(handle) != nullptr;
}

WindowSubclass::WindowSubclass(QWidget *widget, HookProc proc, int capacity)
    : m_widget(widget)
    , m_handle(WindowHandles::Of(widget))
    , m_proc(std::move(proc))
    , m_capacity(capacity)
{
}

WindowSubclass *WindowSubclass::Begin(QWidget *widget, HookProc proc, int capacity)
{
    if (!widget)
        return nullptr;
    HookChain *chain = HookChain::of(widget, true);
    return chain->add(std::unique_ptr<WindowSubclass>(new WindowSubclass(widget, std::move(proc), capacity)));
}

WindowSubclass::AddResult WindowSubclass::AddMsg(std::int32_t message, When when)
{
    if (m_ended)
        return AddResult::Overflow;
    const auto add = [this, message](std::vector<std::int32_t> &table) {
        if (message == AllMessages) {
            table.assign(1, AllMessages);
            return AddResult::Ok;
        }
        if (std::find(table.begin(), table.end(), message) != table.end())
            return AddResult::Ok;
        if (m_capacity >= 0 && int(table.size()) >= m_capacity)
            return AddResult::Overflow;
        table.push_back(message);
        return AddResult::Ok;
    };
    if (isChildMessage(message) && m_chain)
        m_chain->watchChildren();
    AddResult result = AddResult::Ok;
    if (when == When::Before || when == When::Both)
        result = add(m_before);
    if ((when == When::After || when == When::Both) && add(m_after) == AddResult::Overflow)
        result = AddResult::Overflow;
    return result;
}

bool WindowSubclass::DelMsg(std::int32_t message, When when)
{
    const auto remove = [message](std::vector<std::int32_t> &table) {
        if (message == AllMessages) {
            const bool had = !table.empty();
            table.clear();
            return had;
        }
        const auto found = std::find(table.begin(), table.end(), message);
        if (found == table.end())
            return false;
        table.erase(found);
        return true;
    };
    bool found = false;
    if (when == When::Before || when == When::Both)
        found = remove(m_before) || found;
    if (when == When::After || when == When::Both)
        found = remove(m_after) || found;
    return found;
}

std::intptr_t WindowSubclass::CallOrigWndProc(
    std::uint32_t message, std::intptr_t wParam, std::intptr_t lParam, QEvent *event)
{
    if (!m_chain)
        return 0;
    if (!event)
        event = m_chain->currentEvent();
    // inside the dispatch of a message without an event, the window's own handling is its default answer
    if (!event && !m_chain->dispatching())
        return 0;
    const int index = m_chain->indexOf(this);
    if (index < 0)
        return 0;
    return m_chain->dispatch(index - 1, event, m_handle, message, wParam, lParam);
}

void WindowSubclass::End()
{
    if (m_ended)
        return;
    m_ended = true;
    m_before.clear();
    m_after.clear();
    if (m_chain && !m_chain->dispatching())
        m_chain->purge(); // deletes this entry
}

std::intptr_t WindowSubclass::SendMessage(
    QWidget *widget, std::uint32_t message, std::intptr_t wParam, std::intptr_t lParam)
{
    if (!widget)
        return 0;
    if (HookChain *chain = HookChain::of(widget, false))
        return chain->send(message, wParam, lParam);
    return defaultAnswer(widget, message, lParam);
}

const std::vector<std::int32_t> &WindowSubclass::messages(When when) const
{
    return when == When::Before ? m_before : m_after;
}

bool WindowSubclass::wants(std::uint32_t message, When when) const
{
    return tableWants(when == When::Before ? m_before : m_after, message);
}

} // namespace qel
