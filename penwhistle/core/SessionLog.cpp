/*
 * Builds the session log in memory and, while logging is enabled, rewrites penwhistle.log in the
 * writable folder from it after each entry. The header is added with the run's first entry,
 * followed by one time-stamped line per entry. When the file cannot be opened, the user is asked
 * whether to keep trying or to disable logging. Disabling is stored both in the global settings
 * and in the preferences.
 */
#include "penwhistle/core/SessionLog.h"

#include "penwhistle/core/FileHelpers.h"
#include "penwhistle/core/Version.h"
#include "penwhistle/core/modMain.h"
#include "platform/core/AppPaths.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>

namespace penwhistle {

namespace {

// This is the answer of the middle button, caption2, which is captioned "&Disable Logging".
constexpr int DisableLogging = 2;

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

SessionLog::SessionLog(modMain &core)
    : m_core(core)
{
}

QString SessionLog::header()
{
    return QStringLiteral("Log for VORNA Penwhistle version %1.%2.%3")
        .arg(PenwhistleVersion.major)
        .arg(PenwhistleVersion.minor)
        .arg(PenwhistleVersion.revision);
}

QString SessionLog::timeStamp(const QDateTime &when, const QLocale &locale)
{
    const QDate date = when.date();
    const QTime time = when.time();
    // Hundredths come from the milliseconds since midnight. For example, 13:05:07.489 is 47107489
    // ms; divided by 10 that is 4710748, and % 100 gives 48.
    const int hundredths = (time.msecsSinceStartOfDay() / 10) % 100;
    return twoDigits(date.day()) + u'-' + locale.monthName(date.month(), QLocale::ShortFormat) + u'-'
        + QString::number(date.year()) + u' ' + twoDigits(time.hour()) + u':' + twoDigits(time.minute()) + u':'
        + twoDigits(time.second()) + u'.' + twoDigits(hundredths);
}

QString SessionLog::filePath() const
{
    return qel::AppPaths::writablePath(QStringLiteral("/penwhistle.log"));
}

void SessionLog::WriteLog(const QString &text) noexcept
{
    try {
        writeEntry(text);
    } catch (...) {
        // the log is a diagnostic aid; it never takes the program down with it
    }
}

void SessionLog::writeEntry(const QString &text)
{
    // With logging off, nothing is kept, not even in memory.
    if (!m_core.g.bLoggingEnabled)
        return;
    if (!m_bLogStarted) {
        m_strLog = header();
        m_bLogStarted = true;
    }
    // Each entry goes into memory before any write, so entries made while the failure box is open
    // are kept.
    m_strLog += Crlf + timeStamp(m_core.now(), QLocale::system()) + QStringLiteral(": ") + text;
    // While the failure box is open, entries are not written to the file, so they cannot open a
    // second box.
    if (m_inFailureBox)
        return;

    QFile file(filePath());
    // Truncate means the file is rewritten whole from m_strLog every time, header first.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write((m_strLog + Crlf).toUtf8());
        return;
    }

    m_inFailureBox = true;
    const int answer = m_core.ShowMsgBox(QStringLiteral("Could not write to log file because it is read-only."),
        QStringLiteral("The log file might be in use by another application. You can disable logging or keep trying."),
        16, QString(), QStringLiteral("&Disable Logging"), QStringLiteral("&Ignore"), 0);
    m_inFailureBox = false;
    // Only answer 2 turns logging off, both for the run and in the preferences. Ignore (1) keeps
    // it on, and the next entry tries the file again.
    if (answer == DisableLogging) {
        m_core.g.bLoggingEnabled = false;
        m_core.prefs().set(QStringLiteral("LoggingEnabled"), QStringLiteral("0"));
    }
}

} // namespace penwhistle
