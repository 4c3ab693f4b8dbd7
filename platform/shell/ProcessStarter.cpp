/*
 * Builds and reads the environment entry that asks for a minimized first window, and starts
 * programs detached with extra "NAME=value" entries laid over this process's system environment.
 */
#include "platform/shell/ProcessStarter.h"

#include <QProcess>
#include <QProcessEnvironment>

namespace qel {

QString startMinimizedEntry()
{
    return QString::fromLatin1(StartMinimizedVariable) + QStringLiteral("=1");
}

bool startedMinimized()
{
    // Only the exact value "1" counts; an unset variable or any other value gives false.
    return qEnvironmentVariable(StartMinimizedVariable) == QLatin1String("1");
}

bool DetachedProcessStarter::startDetached(
    const QString &program, const QStringList &arguments, const QString &workingFolder, const QStringList &environment)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingFolder);
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    for (const QString &entry : environment) {
        // The entry splits at its first "=", so a value may contain more. An entry without "=", or
        // one that starts with it, is skipped. A later entry with the same name replaces an
        // earlier one.
        const qsizetype equals = entry.indexOf(u'=');
        if (equals > 0)
            variables.insert(entry.left(equals), entry.mid(equals + 1));
    }
    process.setProcessEnvironment(variables);
    return process.startDetached();
}

} // namespace qel
