#include "controls/cBorders/EventLog.h"

#include <syslog.h>

namespace qel {

void SyslogEventLog::LogError(const QString &text)
{
    // the text is data, never the format
    syslog(LOG_USER | LOG_ERR, "%s", text.toUtf8().constData());
}

} // namespace qel
