#include "translator/launch/SingleInstance.h"

#include <QDir>
#include <QStandardPaths>

namespace translator {

SingleInstance::SingleInstance(QString lockFolder)
    : m_lockFolder(std::move(lockFolder))
{
    if (m_lockFolder.isEmpty())
        m_lockFolder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (m_lockFolder.isEmpty())
        m_lockFolder = QDir::tempPath();
}

bool SingleInstance::IsAlreadyRunning(const QString &word)
{
    if (m_lock && m_lock->isLocked())
        return false;
    QDir().mkpath(m_lockFolder);
    m_lock = std::make_unique<QLockFile>(QDir(m_lockFolder).filePath(word.toLower() + QStringLiteral(".lock")));
    // a lock never goes stale by age; a dead holder is found by its process id
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0))
        return false;
    return m_lock->error() == QLockFile::LockFailedError;
}

} // namespace translator
