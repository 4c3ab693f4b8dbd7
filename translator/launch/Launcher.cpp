#include "translator/launch/Launcher.h"

#include "platform/core/AppPaths.h"
#include "platform/shell/ProcessStarter.h"

#include <QFileInfo>

namespace translator {

void StartProgram(qel::ProcessStarter *starter, const QString &relPath)
{
    if (!starter)
        return;
    const QString program = qel::AppPaths::programPath(relPath);
    // a start that fails is ignored: nothing is shown and the program goes on
    static_cast<void>(
        starter->startDetached(program, {}, QFileInfo(program).absolutePath(), {qel::startMinimizedEntry()}));
}

} // namespace translator
