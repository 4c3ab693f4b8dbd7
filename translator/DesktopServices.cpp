/*
 * Assembles the services of the running translator: Qt message boxes titled with ApplicationTitle,
 * a SingleInstance guard, a mover that asks the window system to move the window, and a quit that
 * hides every top-level window before ending the event loop. The voice is left null here.
 */
#include "translator/Services.h"
#include "translator/SingleInstance.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

namespace translator {

namespace {

class SystemWindowMover final : public WindowMover
{
public:
    bool startSystemMove(QWidget *window) override
    {
        QWindow *handle = window->windowHandle();
        // A widget without a native window has no handle; returning false then lets the caller
        // drag the window by hand.
        return handle && handle->startSystemMove();
    }
};

} // namespace

std::unique_ptr<Services> makeDesktopServices()
{
    auto services = std::make_unique<Services>();
    services->messageBox = std::make_unique<qel::QtMessageBoxService>(QString::fromLatin1(ApplicationTitle));
    services->instance = std::make_unique<SingleInstance>();
    services->windowMover = std::make_unique<SystemWindowMover>();
    services->quit = [] {
        // every window closes with the main window, without questions
        for (QWidget *window : QApplication::topLevelWidgets())
            window->hide();
        QCoreApplication::quit();
    };
    return services;
}

} // namespace translator
