/*
 * Builds the desktop implementation of each service the main window uses; the returned Services
 * object owns them all. Recognizers and web views are factories, so every caller gets a new
 * object.
 */
#include "platform/speech/SpeechVoice.h"
#include "platform/speech/recognition/PocketSphinxRecognizer.h"
#include "platform/web/WebView.h"
#include "translator/launch/SingleInstance.h"
#include "translator/learning/LearningServicesDesktop.h"
#include "translator/pages/SystemInternetProbe.h"
#include "translator/services/Services.h"

#include <QApplication>
#include <QWidget>

namespace translator {

std::unique_ptr<Services> makeDesktopServices()
{
    auto services = std::make_unique<Services>();
    services->messageBox = std::make_unique<qel::QtMessageBoxService>(QString::fromLatin1(ApplicationTitle));
    services->instance = std::make_unique<SingleInstance>();
    services->windowMover = std::make_unique<qel::SystemWindowMover>();
    services->voice = std::make_unique<qel::speech::SpeechVoice>();
    services->fileDialog = std::make_unique<qel::QtFileDialogService>();
    services->random = std::make_unique<ClockRandomSource>();
    services->sound = std::make_unique<EffectSoundPlayer>();
    services->urlOpener = std::make_unique<qel::DesktopLinkOpener>();
    services->recognizers = [] { return std::make_unique<qel::speech::PocketSphinxRecognizer>(); };
    services->internet = std::make_unique<SystemInternetProbe>();
    services->processes = std::make_unique<qel::DetachedProcessStarter>();
    // QEL_WEB_VIEWS=off leaves every page view without its engine (start-up measurements)
    const bool engines = qgetenv("QEL_WEB_VIEWS") != "off";
    // Creates the view with the given parent, which owns it under Qt's parent rules.
    services->webView = [engines](QWidget *parent) {
        auto *view = new qel::WebView(parent);
        view->setEngineAllowed(engines);
        return view;
    };
    services->quit = [] {
        // every window closes with the main window, without questions
        for (QWidget *window : QApplication::topLevelWidgets())
            window->hide();
        // This only leaves the event loop: exec returns in main, and the main window, a local in
        // main, is destroyed there. Quitting goes through here because main turns off quitting
        // when the last window closes.
        QCoreApplication::quit();
    };
    return services;
}

} // namespace translator
