/*
 * Checks the lock-file guard that lets only one running copy hold a name in a folder. Each test
 * gives SingleInstance its own temporary folder. The first IsAlreadyRunning call there claims the
 * lock, and another object on the same folder then reports a running copy. The claim ends when its
 * holder is destroyed, or when the file names a process that has already exited.
 */
#include "translator/launch/SingleInstance.h"

#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace translator;

TEST(SingleInstance, ASecondHolderOfTheMarkerFindsTheFirstRunning)
{
    QTemporaryDir folder;
    SingleInstance first(folder.path());
    EXPECT_FALSE(first.IsAlreadyRunning(QStringLiteral("QELSystray")));
    // The lock file is named from the lower-cased name passed to IsAlreadyRunning plus ".lock".
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("qelsystray.lock"))));
    {
        SingleInstance second(folder.path());
        EXPECT_TRUE(second.IsAlreadyRunning(QStringLiteral("QELSystray")));
    }
    // the first instance asking again is not another instance
    EXPECT_FALSE(first.IsAlreadyRunning(QStringLiteral("QELSystray")));
}

TEST(SingleInstance, TheLockIsFreedWhenTheInstanceEnds)
{
    QTemporaryDir folder;
    {
        SingleInstance first(folder.path());
        ASSERT_FALSE(first.IsAlreadyRunning(QStringLiteral("QELSystray")));
    }
    SingleInstance next(folder.path());
    EXPECT_FALSE(next.IsAlreadyRunning(QStringLiteral("QELSystray")));
}

TEST(SingleInstance, ALockLeftByADeadProcessDoesNotBlock)
{
    QTemporaryDir folder;
    QProcess finished;
    finished.start(QStringLiteral("/bin/true"), {});
    ASSERT_TRUE(finished.waitForStarted());
    // The pid of a process that has already exited stands for a holder that died without removing
    // its lock.
    const qint64 deadPid = finished.processId();
    ASSERT_TRUE(finished.waitForFinished());

    QFile stale(folder.filePath(QStringLiteral("qelsystray.lock")));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    // Writes the lock the way a holder would: pid, program name and host name, one per line.
    stale.write(QByteArray::number(deadPid) + "\ntranslator\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    stale.close();

    SingleInstance next(folder.path());
    EXPECT_FALSE(next.IsAlreadyRunning(QStringLiteral("QELSystray")));
}
