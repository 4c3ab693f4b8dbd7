#pragma once

#include <QSharedMemory>
#include <QString>
#include <optional>

namespace qel {

// A 32-bit count shared by every process of the user under one name. The segment lives while any process
// holds a counter of that name; the first one to open it finds the count 0. Reading, changing and writing
// the count happen under the segment's lock, so two processes never take the same number.
class NamedSharedCounter final
{
public:
    explicit NamedSharedCounter(const QString &name);
    ~NamedSharedCounter();

    NamedSharedCounter(const NamedSharedCounter &) = delete;
    NamedSharedCounter &operator=(const NamedSharedCounter &) = delete;

    // Adds delta and gives the new count; nothing when the segment cannot be made or locked.
    std::optional<int> add(int delta);
    std::optional<int> increment() { return add(1); }
    std::optional<int> decrement() { return add(-1); }
    // The count as it stands, without changing it.
    std::optional<int> value();
    // Lets the segment go; it disappears when no process holds it any more.
    void release();

    QString errorString() const { return m_memory.errorString(); }
    // The key the segment goes by: the name scoped to the user, since other users' counters are apart.
    static QString userKey(const QString &name);

private:
    bool open();

    QSharedMemory m_memory;
};

} // namespace qel
