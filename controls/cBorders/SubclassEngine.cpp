/*
 * Subclasses windows through the hook layer and routes their messages to the owner's procedure.
 * The index is created by the first BeginSubclass and reset by EndAllSubclass. It maps windowKey
 * strings to blocks, each holding a window, its hook and a before- and an after-table. AddMsg and
 * DelMsg edit a table, then syncHook mirrors it into the hook. A block leaves the index through
 * EndSubclass, EndAllSubclass or the window's destruction, and the hook callback holds it only
 * weakly. Every failure goes through ReportError to the event log and a message box.
 */
#include "controls/cBorders/SubclassEngine.h"

#include "controls/cBorders/EventLog.h"
#include "platform/ui/MessageBoxService.h"

#include <QPointer>
#include <QWidget>
#include <algorithm>

namespace qel {

QString windowKey(WindowHandle hWnd)
{
    return QStringLiteral("h") + QString::number(hWnd);
}

// Example: for count 3 with entries 5, 0, 7, adding 9 fills the freed second place and count stays
// 3, while adding 5 changes nothing. Count grows only when no place is free, up to MSG_ENTRIES.
TableResult TableAdd(MessageTable &table, std::int32_t message)
{
    if (message == ALL_MESSAGES) {
        table = MessageTable {};
        table.count = ALL_MESSAGES;
        return TableResult::Done;
    }
    // An every-message table keeps no entries, so one added message starts a list of just that
    // message.
    if (table.count == ALL_MESSAGES)
        table.count = 0;
    const auto begin = table.entries.begin();
    const auto end = begin + table.count;
    if (std::find(begin, end, message) != end)
        return TableResult::Done;
    if (const auto freed = std::find(begin, end, 0); freed != end) {
        *freed = message;
        return TableResult::Done;
    }
    if (table.count >= MSG_ENTRIES)
        return TableResult::Overflow;
    table.entries[table.count++] = message;
    return TableResult::Done;
}

TableResult TableDel(MessageTable &table, std::int32_t message)
{
    if (message == ALL_MESSAGES) {
        table = MessageTable {};
        return TableResult::Done;
    }
    // An every-message table has count ALL_MESSAGES, which is below zero, so removing one message
    // from it reports NotFound.
    if (table.count > 0) {
        const auto begin = table.entries.begin();
        const auto end = begin + table.count;
        if (const auto found = std::find(begin, end, message); found != end) {
            *found = 0;
            return TableResult::Done;
        }
    }
    return TableResult::NotFound;
}

bool TableHas(const MessageTable &table, std::uint32_t message)
{
    if (table.count == ALL_MESSAGES)
        return true;
    // Zero marks freed places, so it never matches a list; only an every-message table accepts it.
    if (message == 0 || table.count <= 0)
        return false;
    const auto begin = table.entries.begin();
    const auto end = begin + table.count;
    return std::find(begin, end, static_cast<std::int32_t>(message)) != end;
}

// What the engine keeps of one subclassed window.
struct SubclassEngine::Block
{
    WindowHandle hWnd = 0;
    QPointer<QWidget> window;
    WindowSubclass *hook = nullptr;
    MessageTable before;
    MessageTable after;
    QMetaObject::Connection watch;

    MessageTable &table(TableSlot slot) { return slot == TableSlot::Before ? before : after; }
    const MessageTable &table(TableSlot slot) const { return slot == TableSlot::Before ? before : after; }
};

SubclassEngine::SubclassEngine(QString className, OwnerProc owner, MessageBoxService &messages, EventLog &eventLog)
    : m_className(std::move(className))
    , m_owner(std::move(owner))
    , m_messages(messages)
    , m_eventLog(eventLog)
{
}

SubclassEngine::~SubclassEngine()
{
    if (!m_index)
        return;
    // no hook may call into an engine that is gone
    for (Entry &entry : *m_index) {
        // The watch is cut first, so the window's later destruction cannot reach forget. A window
        // already gone has no hook left to end.
        QObject::disconnect(entry.second->watch);
        if (entry.second->window)
            entry.second->hook->End();
    }
}

// Searches linearly by key. Both overloads dereference m_index, so each caller checks it first.
std::vector<SubclassEngine::Entry>::iterator SubclassEngine::find(WindowHandle hWnd)
{
    const QString key = windowKey(hWnd);
    return std::find_if(m_index->begin(), m_index->end(), [&key](const Entry &entry) { return entry.first == key; });
}

std::vector<SubclassEngine::Entry>::const_iterator SubclassEngine::find(WindowHandle hWnd) const
{
    const QString key = windowKey(hWnd);
    return std::find_if(m_index->cbegin(), m_index->cend(), [&key](const Entry &entry) { return entry.first == key; });
}

bool SubclassEngine::BeginSubclass(WindowHandle hWnd)
{
    QWidget *window = WindowHandles::From(hWnd);
    if (!window) {
        ReportError(QStringLiteral("BeginSubclass"), QStringLiteral("Invalid window handle"), true);
        return false;
    }
    // The owner is checked only when the index is first created.
    if (!m_index) {
        if (!m_owner) {
            ReportError(QStringLiteral("BeginSubclass"), QStringLiteral("Callback method not found"), true);
            return false;
        }
        m_index.emplace();
    }
    if (find(hWnd) != m_index->end()) {
        ReportError(QStringLiteral("BeginSubclass"), QStringLiteral("Window handle is already subclassed"), true);
        return false;
    }
    auto block = std::make_shared<Block>();
    block->hWnd = hWnd;
    block->window = window;
    // The reference is weak, so a block erased from the index is not kept alive by its own hook. A
    // message arriving after that finds no block and is passed by.
    const std::weak_ptr<Block> weak = block;
    block->hook = WindowSubclass::Begin(window,
        [this, weak](bool bBefore, bool &bHandled, std::intptr_t &lReturn, WindowHandle &, std::uint32_t &uMsg,
            std::intptr_t &wParam, std::intptr_t &lParam) {
            // a block that is gone has no tables; one that lives keeps this engine alive
            const std::shared_ptr<Block> live = weak.lock();
            if (!live || !TableHas(bBefore ? live->before : live->after, uMsg))
                return;
            // The owner gets the handle stored in the block; the hook's handle argument is not
            // read.
            m_owner(bBefore, bHandled, lReturn, live->hWnd, uMsg, wParam, lParam);
        });
    // With m_context as the receiver, the connection also ends when the engine does. forget drops
    // the block without ending the hook.
    block->watch = QObject::connect(window, &QObject::destroyed, &m_context, [this, hWnd] { forget(hWnd); });
    m_index->emplace_back(windowKey(hWnd), std::move(block));
    return true;
}

void SubclassEngine::EndSubclass(WindowHandle lng_hWnd)
{
    if (!m_index) {
        ReportError(QStringLiteral("EndSubclass"), QStringLiteral("Subclassing hasn't been started"), false);
        return;
    }
    // An unknown or already ended handle gets a fatal report from MapWindowBlock, and nothing else
    // changes.
    Block *block = MapWindowBlock(lng_hWnd);
    if (!block)
        return;
    // The tables are emptied first, so a message of this window that is still being handled,
    // holding the block through its lock, skips the owner from here on.
    block->before = MessageTable {};
    block->after = MessageTable {};
    QObject::disconnect(block->watch);
    if (block->window)
        block->hook->End();
    // Erasing drops the index's reference; the block lives until any running callback lets go of
    // it.
    m_index->erase(find(lng_hWnd));
}

void SubclassEngine::EndAllSubclass()
{
    if (!m_index) {
        ReportError(QStringLiteral("EndAllSubclass"), QStringLiteral("Subclassing hasn't been started"), false);
        return;
    }
    // The last entry is always taken, so each erase shifts nothing. The reset then makes isStarted
    // false, and the next BeginSubclass checks the owner again.
    while (!m_index->empty())
        EndSubclass(m_index->back().second->hWnd);
    m_index.reset();
}

void SubclassEngine::forget(WindowHandle hWnd)
{
    if (!m_index)
        return;
    if (const auto found = find(hWnd); found != m_index->end())
        m_index->erase(found);
}

void SubclassEngine::AddMsg(WindowHandle hWnd, std::int32_t uMsg, When when)
{
    // When is a bit set; a value with both bits fills the before-table first, then the
    // after-table.
    if (static_cast<int>(when) & static_cast<int>(When::Before))
        TableAddMsg(hWnd, uMsg, TableSlot::Before);
    if (static_cast<int>(when) & static_cast<int>(When::After))
        TableAddMsg(hWnd, uMsg, TableSlot::After);
}

void SubclassEngine::DelMsg(WindowHandle hWnd, std::int32_t uMsg, When when)
{
    if (static_cast<int>(when) & static_cast<int>(When::Before))
        TableDelMsg(hWnd, uMsg, TableSlot::Before);
    if (static_cast<int>(when) & static_cast<int>(When::After))
        TableDelMsg(hWnd, uMsg, TableSlot::After);
}

void SubclassEngine::TableAddMsg(WindowHandle hWnd, std::int32_t uMsg, TableSlot slot)
{
    Block *block = MapWindowBlock(hWnd);
    if (!block)
        return;
    // On overflow, the table and the hook stay as they were.
    if (TableAdd(block->table(slot), uMsg) == TableResult::Overflow) {
        ReportError(QStringLiteral("TableAddMsg"),
            QStringLiteral("Message table overflow. Either raise MSG_ENTRIES or hook ALL_MESSAGES instead of single "
                           "messages"),
            false);
        return;
    }
    syncHook(*block, slot);
}

void SubclassEngine::TableDelMsg(WindowHandle hWnd, std::int32_t uMsg, TableSlot slot)
{
    Block *block = MapWindowBlock(hWnd);
    if (!block)
        return;
    if (TableDel(block->table(slot), uMsg) == TableResult::NotFound) {
        // The message shows in upper-case hex after &H, so 26 reads &H1A.
        ReportError(QStringLiteral("TableDelMsg"),
            QStringLiteral("Message &H") + QString::number(static_cast<std::uint32_t>(uMsg), 16).toUpper()
                + QStringLiteral(" not found in table"),
            false);
        return;
    }
    syncHook(*block, slot);
}

// The hook layer is asked for exactly the table's messages, so others never reach the engine.
void SubclassEngine::syncHook(Block &block, TableSlot slot)
{
    // A destroyed window has no hook to update; the table change is kept in the block only.
    if (!block.window)
        return;
    const When when = slot == TableSlot::Before ? When::Before : When::After;
    const MessageTable &table = block.table(slot);
    // The slot's hook list is cleared and rebuilt from the table, so removed messages and freed
    // places drop out.
    block.hook->DelMsg(AllMessages, when);
    if (table.count == ALL_MESSAGES) {
        block.hook->AddMsg(AllMessages, when);
        return;
    }
    for (int k = 0; k < table.count; ++k) {
        if (table.entries[k] != 0)
            block.hook->AddMsg(table.entries[k], when);
    }
}

SubclassEngine::Block *SubclassEngine::MapWindowBlock(WindowHandle hWnd)
{
    const QString routine = QStringLiteral("m_Base = MapWindowBlock");
    if (!m_index) {
        ReportError(routine, QStringLiteral("Subclassing hasn't been started"), true);
        return nullptr;
    }
    const auto found = find(hWnd);
    if (found == m_index->end()) {
        ReportError(routine, QStringLiteral("Window handle isn't subclassed"), true);
        return nullptr;
    }
    return found->second.get();
}

std::intptr_t SubclassEngine::CallOrigWndProc(
    WindowHandle hWnd, std::uint32_t uMsg, std::intptr_t wParam, std::intptr_t lParam)
{
    Block *block = MapWindowBlock(hWnd);
    // Returns 0 for an unknown handle, after its fatal report, or for a window already destroyed.
    if (!block || !block->window)
        return 0;
    return block->hook->CallOrigWndProc(uMsg, wParam, lParam);
}

void SubclassEngine::ReportError(const QString &routine, const QString &message, bool fatal)
{
    // Both texts name the class and routine. The log line reads class.routine: message, and the
    // box shows the message with a full stop under the title Error in class.routine.
    m_eventLog.LogError(m_className + QLatin1Char('.') + routine + QStringLiteral(": ") + message);
    m_messages.MsgBox(message + QLatin1Char('.'), MsgButtons::OkOnly, fatal ? MsgIcon::Critical : MsgIcon::Exclamation,
        QStringLiteral("Error in ") + m_className + QLatin1Char('.') + routine);
}

QStringList SubclassEngine::keys() const
{
    QStringList list;
    if (m_index) {
        for (const Entry &entry : *m_index)
            list.append(entry.first);
    }
    return list;
}

std::optional<MessageTable> SubclassEngine::table(WindowHandle hWnd, TableSlot slot) const
{
    if (!m_index)
        return std::nullopt;
    const auto found = find(hWnd);
    if (found == m_index->end())
        return std::nullopt;
    // Returns a copy, so the caller cannot change the stored table.
    return found->second->table(slot);
}

} // namespace qel
