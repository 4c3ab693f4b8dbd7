#pragma once

#include "translator/services/Services.h"

#include <QLockFile>
#include <QString>

#include <memory>

namespace translator {

// One running instance per user: a lock file named after the marker word, held for the process's life.
// A lock left by a process that has died is stale and does not count.
class SingleInstance final : public InstanceGuard
{
public:
    explicit SingleInstance(QString lockFolder = {});

    bool IsAlreadyRunning(const QString &word) override;

private:
    QString m_lockFolder;
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace translator
