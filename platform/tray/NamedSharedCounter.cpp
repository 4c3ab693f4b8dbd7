/*
 * Keeps a 32-bit count in a per-user QSharedMemory segment. open creates the segment, or attaches
 * to one that already exists, on the first add or value call. Each read-modify-write happens
 * between lock and unlock. release detaches this process, so the segment can vanish once no
 * process is attached.
 */
#include "platform/tray/NamedSharedCounter.h"

#include <cstdint>
#include <cstring>
#include <unistd.h>

namespace qel {

namespace {

constexpr int CounterBytes = 4;

} // namespace

QString NamedSharedCounter::userKey(const QString &name)
{
    // For example, the name "tray" for user 1000 gives "tray-uid1000".
    return name + QStringLiteral("-uid") + QString::number(::getuid());
}

NamedSharedCounter::NamedSharedCounter(const QString &name)
    : m_memory(userKey(name))
{
}

NamedSharedCounter::~NamedSharedCounter()
{
    release();
}

bool NamedSharedCounter::open()
{
    if (m_memory.isAttached())
        return true;
    // a new segment starts zero-filled
    if (m_memory.create(CounterBytes))
        return true;
    // When another process created the segment first, attach instead, and refuse a segment too
    // small to hold the count.
    return m_memory.error() == QSharedMemory::AlreadyExists && m_memory.attach() && m_memory.size() >= CounterBytes;
}

std::optional<int> NamedSharedCounter::add(int delta)
{
    // If the open or the lock fails, nothing is returned and the count stays unchanged.
    if (!open() || !m_memory.lock())
        return std::nullopt;
    std::int32_t count = 0;
    // The count is copied in and out of the raw segment bytes with memcpy, in native byte order.
    std::memcpy(&count, m_memory.constData(), sizeof count);
    count += delta;
    std::memcpy(m_memory.data(), &count, sizeof count);
    m_memory.unlock();
    return count;
}

std::optional<int> NamedSharedCounter::value()
{
    if (!open() || !m_memory.lock())
        return std::nullopt;
    std::int32_t count = 0;
    std::memcpy(&count, m_memory.constData(), sizeof count);
    m_memory.unlock();
    return count;
}

void NamedSharedCounter::release()
{
    if (m_memory.isAttached())
        m_memory.detach();
}

} // namespace qel
