#pragma once

#include <QString>

class QDateTime;
class QLocale;

namespace penwhistle {

class modMain;

// The session log "penwhistle.log": the run's whole log is kept in memory and the file rewritten from it on every
// entry, so it always holds the current run's log, header first.
class SessionLog
{
public:
    explicit SessionLog(modMain &core);

    // Records one entry while logging is on. Never throws; an entry that arrives while the log's own failure box
    // is up is kept in memory and reaches the file with the next write that succeeds.
    void WriteLog(const QString &text) noexcept;

    const QString &strLog() const { return m_strLog; }
    QString filePath() const;

    static QString header();
    // "dd-MMM-yyyy HH:mm:ss.hh" with the month abbreviated in the locale's language.
    static QString timeStamp(const QDateTime &when, const QLocale &locale);

private:
    void writeEntry(const QString &text);

    modMain &m_core;
    QString m_strLog;
    bool m_bLogStarted = false;
    bool m_inFailureBox = false;
};

} // namespace penwhistle
