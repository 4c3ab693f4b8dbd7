#include "translator/launch/Launcher.h"

#include "platform/core/AppPaths.h"

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

namespace translator {

void StartProgram(ProcessStarter *starter, const QString &relPath)
{
    if (!starter)
        return;
    const QString program = qel::AppPaths::programPath(relPath);
    // a start that fails is ignored: nothing is shown and the program goes on
    static_cast<void>(starter->startDetached(
        program, {}, QFileInfo(program).absolutePath(), {QString::fromLatin1(StartMinimizedHint)}));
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
        const qsizetype equals = entry.indexOf(u'=');
        if (equals > 0)
            variables.insert(entry.left(equals), entry.mid(equals + 1));
    }
    process.setProcessEnvironment(variables);
    return process.startDetached();
}

} // namespace translator
