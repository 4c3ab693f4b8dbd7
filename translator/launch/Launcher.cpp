/*
 * Starts the suite's programs without waiting for them, and tells the user, when a start fails,
 * whether the program is missing or only failed to start.
 */
#include "translator/launch/Launcher.h"

#include "platform/core/AppPaths.h"
#include "platform/shell/ProcessStarter.h"
#include "platform/ui/MessageBoxService.h"

#include <QFileInfo>

namespace translator {

QString startFailureMessage(const QString &program, bool installed)
{
    return installed ? program + QStringLiteral(" could not be started.")
                     : program + QStringLiteral(" is not installed.");
}

bool StartProgram(qel::ProcessStarter *starter, qel::MessageBoxService &messages, const LaunchTarget &target)
{
    const QString program = qel::AppPaths::programPath(QString::fromLatin1(target.path));
    // A null starter counts as a failed start, so the user still gets the message.
    if (starter && starter->startDetached(program, {}, QFileInfo(program).absolutePath(), {qel::startMinimizedEntry()}))
        return true;
    // Installed is judged only by whether a regular file exists at the resolved path; a folder at
    // that path reads as not installed.
    messages.MsgBox(startFailureMessage(QString::fromLatin1(target.program), QFileInfo(program).isFile()),
        qel::MsgButtons::OkOnly, qel::MsgIcon::Exclamation);
    return false;
}

} // namespace translator
