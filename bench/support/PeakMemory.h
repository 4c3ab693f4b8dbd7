#pragma once

// The peak resident memory of this process, and how to start a new measurement of it.

#include <QByteArray>
#include <QFile>
#include <malloc.h>

namespace qel::bench {

// Resident or peak resident memory of this process in bytes ("VmRSS:", "VmHWM:"), from /proc/self/status.
inline qint64 statusBytes(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return 0;
}

// Starts a new measurement: freed memory goes back to the system, so that every size starts from the same cold
// heap (otherwise a small document reuses pages a large one must first fault in), and the kernel resets the peak
// to the current resident size. Returns that size.
inline qint64 resetPeak()
{
    malloc_trim(0);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
    return statusBytes("VmRSS:");
}

} // namespace qel::bench
