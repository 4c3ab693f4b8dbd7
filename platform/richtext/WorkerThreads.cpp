/*
 * Collects worker threads in one static list and waits for each one still alive when the
 * application object goes away.
 */
#include "platform/richtext/WorkerThreads.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <QThread>

namespace qel {

namespace {

QList<QPointer<QThread>> &workersAtWork()
{
    static QList<QPointer<QThread>> workers;
    return workers;
}

void waitForWorkers()
{
    for (const QPointer<QThread> &worker : std::as_const(workersAtWork())) {
        if (worker)
            worker->wait();
    }
    workersAtWork().clear();
}

} // namespace

void waitForAtExit(QThread *worker)
{
    static const bool waited = [] {
        qAddPostRoutine(waitForWorkers);
        return true;
    }();
    Q_UNUSED(waited);
    // Threads already deleted leave null pointers in the list; dropping them before each append
    // keeps it from growing.
    workersAtWork().removeAll(QPointer<QThread>());
    workersAtWork().append(worker);
}

} // namespace qel
