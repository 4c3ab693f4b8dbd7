#pragma once

#include "platform/hook/WindowSubclass.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace qel {

class MessageBoxService;
class EventLog;

// The most message numbers a table holds, and the number that stands for every message.
constexpr int MSG_ENTRIES = 32;
constexpr std::int32_t ALL_MESSAGES = -1;

// The messages one table hooks: count 0 for none or ALL_MESSAGES for every message; entries 1 to count are
// message numbers, where 0 marks a place freed by a removal.
struct MessageTable
{
    std::int32_t count = 0;
    std::array<std::int32_t, MSG_ENTRIES> entries {};

    bool operator==(const MessageTable &) const = default;
};

enum class TableResult { Done, Overflow, NotFound };

// Adds a message: ALL_MESSAGES makes the table take every message; a table of every message given one becomes a
// table of that one; a message already there stays once; a freed place is taken before the table grows.
TableResult TableAdd(MessageTable &table, std::int32_t message);
// Removes a message by freeing its place (the count stays); ALL_MESSAGES empties the table.
TableResult TableDel(MessageTable &table, std::int32_t message);
bool TableHas(const MessageTable &table, std::uint32_t message);

// The two tables of a subclassed window, by their slot numbers.
enum class TableSlot { Before = 10, After = 11 };

// The owner's handler of the hooked messages; bHandled and lReturn answer a before-message in the owner's place.
using OwnerProc = std::function<void(bool bBefore, bool &bHandled, std::intptr_t &lReturn, qel::WindowHandle lng_hWnd,
    std::uint32_t uMsg, std::intptr_t wParam, std::intptr_t lParam)>;

// The key under which a window's records are kept.
QString windowKey(WindowHandle hWnd);

// Puts a procedure of its own in front of any number of windows, through the hook layer: the owner sees the
// messages of each window's before- and after-table, everything else passes through untouched. Failures are
// reported as the owner class's errors: an error entry in the event log and a message box, with the critical
// icon for the fatal ones. A fatal failure ends the call that failed, not the program: a hook here cannot leave
// a window in a state that would make going on unsafe.
class SubclassEngine final
{
public:
    SubclassEngine(QString className, OwnerProc owner, qel::MessageBoxService &messages, EventLog &eventLog);
    ~SubclassEngine();

    SubclassEngine(const SubclassEngine &) = delete;
    SubclassEngine &operator=(const SubclassEngine &) = delete;

    bool BeginSubclass(qel::WindowHandle hWnd);
    // The window's tables empty at once; its hook goes as soon as no message of it is being handled.
    void EndSubclass(qel::WindowHandle lng_hWnd);
    void EndAllSubclass();
    void AddMsg(qel::WindowHandle hWnd, std::int32_t uMsg, qel::When when);
    void DelMsg(qel::WindowHandle hWnd, std::int32_t uMsg, qel::When when);
    void TableAddMsg(qel::WindowHandle hWnd, std::int32_t uMsg, TableSlot slot);
    void TableDelMsg(qel::WindowHandle hWnd, std::int32_t uMsg, TableSlot slot);
    // The window's own handling of the message being handled (for a message without an event, its default answer).
    std::intptr_t CallOrigWndProc(
        qel::WindowHandle hWnd, std::uint32_t uMsg, std::intptr_t wParam, std::intptr_t lParam);
    void ReportError(const QString &routine, const QString &message, bool fatal);

    // Started from the first BeginSubclass to EndAllSubclass.
    bool isStarted() const { return m_index.has_value(); }
    // The keys of the subclassed windows, in the order they were subclassed.
    QStringList keys() const;
    // A window's table, without reports; nothing for a window that is not subclassed.
    std::optional<MessageTable> table(qel::WindowHandle hWnd, TableSlot slot) const;

private:
    struct Block;
    using Entry = std::pair<QString, std::shared_ptr<Block>>;

    // The window's block; a fatal report when there is none.
    Block *MapWindowBlock(qel::WindowHandle hWnd);
    std::vector<Entry>::iterator find(qel::WindowHandle hWnd);
    std::vector<Entry>::const_iterator find(qel::WindowHandle hWnd) const;
    // Drops a window that went away; its hook went with it.
    void forget(qel::WindowHandle hWnd);
    void syncHook(Block &block, TableSlot slot);

    QString m_className;
    OwnerProc m_owner;
    qel::MessageBoxService &m_messages;
    EventLog &m_eventLog;
    std::optional<std::vector<Entry>> m_index;
    // receives the subclassed windows' destruction
    QObject m_context;
};

} // namespace qel
