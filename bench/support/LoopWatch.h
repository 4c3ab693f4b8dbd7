#pragma once

// How long the event loop of the user-interface thread was held up at most, while a watch stands.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <ctime>

namespace qel::bench {

inline qint64 threadCpuMs()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

// The same in fractions of a millisecond, for steps that take less than one.
inline double threadCpuMsFine()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1000 + double(now.tv_nsec) / 1e6;
}

// A timer that asks to run every millisecond and records how long the event loop took to come back to it: in
// processor time of the user-interface thread, which other work on the machine does not stretch, and in wall
// time for the record.
class LoopWatch final : public QObject
{
public:
    LoopWatch()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, &LoopWatch::tick);
        m_wall.start();
        m_lastCpu = threadCpuMs();
        m_timer.start(1);
    }

    qint64 longestCpuMs() const { return m_longestCpu; }
    qint64 longestWallMs() const { return m_longestWall; }

private:
    void tick()
    {
        const qint64 cpu = threadCpuMs();
        const qint64 wall = m_wall.restart();
        m_longestCpu = std::max(m_longestCpu, cpu - m_lastCpu);
        m_longestWall = std::max(m_longestWall, wall);
        m_lastCpu = cpu;
    }

    QTimer m_timer;
    QElapsedTimer m_wall;
    qint64 m_lastCpu = 0;
    qint64 m_longestCpu = 0;
    qint64 m_longestWall = 0;
};

} // namespace qel::bench
