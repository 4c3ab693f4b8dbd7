/*
 * Works out where the word list lives and how the main window first appears, then loads and shows
 * that window.
 */
#include "dictionary/Start.h"

#include "dictionary/frmMain.h"
#include "platform/core/AppPaths.h"
#include "platform/shell/ProcessStarter.h"
#include "platform/ui/FormLayout.h"

namespace diveviveve {

QString databasePath()
{
    return qel::AppPaths::programPath(QStringLiteral("\\span.qel"));
}

StartShow startShowFromEnvironment()
{
    return qel::startedMinimized() ? StartShow::Minimized : StartShow::Normal;
}

int startMainWindow(frmMain &window, StartShow show)
{
    // Returning before any show call keeps the window hidden when loading fails.
    if (!window.Form_Load())
        return ExitCannotOpenDatabase;
    qel::centreOnScreen(&window);
    if (show == StartShow::Minimized) {
        window.showMinimized();
    } else {
        window.show();
        // Activating the window after showing it brings it to the front.
        window.activateWindow();
    }
    return 0;
}

} // namespace diveviveve
