// Diveviveve: the editable Indonesian-Spanish word list.
#include "dictionary/Services.h"
#include "dictionary/Start.h"
#include "dictionary/frmMain.h"
#include "platform/core/LargeArrays.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/MessageBoxService.h"

#include <QApplication>

// Sets up the application, message box service and main window, then runs the event loop.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Diveviveve"));
    QApplication::setApplicationVersion(QStringLiteral("1.00"));
    qel::mapSystemFonts();
    qel::mapLargeArrays();

    // All of the window's message boxes go through this service.
    qel::QtMessageBoxService messageBox(QStringLiteral("Diveviveve"));
    diveviveve::Services services {messageBox};
    diveviveve::frmMain window(services, diveviveve::databasePath());
    // A non-zero start result ends the program with that code before the event loop runs.
    if (const int exitCode = diveviveve::startMainWindow(window, diveviveve::startShowFromEnvironment()))
        return exitCode;
    return app.exec();
}
