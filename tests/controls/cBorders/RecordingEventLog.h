#pragma once

#include "controls/cBorders/EventLog.h"

#include <QStringList>

namespace bordertest {

// Keeps every error entry instead of writing it to the system log.
class RecordingEventLog final : public qel::EventLog
{
public:
    void LogError(const QString &text) override { entries.append(text); }

    QStringList entries;
};

} // namespace bordertest
