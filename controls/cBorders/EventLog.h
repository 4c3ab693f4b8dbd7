#pragma once

#include <QString>

namespace qel {

// Where components write their error entries: the system's log for applications.
class EventLog
{
public:
    virtual ~EventLog() = default;
    virtual void LogError(const QString &text) = 0;
};

// The system log through syslog(3): an error entry of the user facility under the program's name, kept by the
// system's journal beside other programs' entries.
class SyslogEventLog final : public EventLog
{
public:
    void LogError(const QString &text) override;
};

} // namespace qel
