#pragma once

#include "platform/shell/FileDialogService.h"
#include "platform/shell/LinkOpener.h"
#include "platform/shell/ProcessStarter.h"
#include "platform/speech/AbstractSpeechVoice.h"
#include "platform/speech/recognition/SpeechRecognizer.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/WindowDrag.h"
#include "translator/services/LearningServices.h"
#include "translator/services/OnlineEndpoints.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;

namespace qel {
class TrayBackend;
class WebPane;
}

namespace translator {

// Tells whether another instance of the program holds the instance marker.
class InstanceGuard
{
public:
    virtual ~InstanceGuard() = default;
    virtual bool IsAlreadyRunning(const QString &word) = 0;
};

// Tells whether the computer has an internet connection; answers at once, without blocking.
class InternetProbe
{
public:
    virtual ~InternetProbe() = default;
    virtual bool IsConnected() = 0;
};

// The desktop services the translator's windows use; tests replace them with fakes.
struct Services
{
    std::unique_ptr<qel::MessageBoxService> messageBox;
    std::unique_ptr<InstanceGuard> instance;
    std::unique_ptr<qel::WindowMover> windowMover;
    // the text reader's voice, which the lookup's speak button shares; may be null
    std::unique_ptr<qel::speech::AbstractSpeechVoice> voice;
    std::unique_ptr<InternetProbe> internet;
    // makes the page views of the windows
    std::function<qel::WebPane *(QWidget *parent)> webView;
    // the hosts of the online services
    OnlineEndpoints endpoints;
    // ends the program at once: every window closes without questions
    std::function<void()> quit;
    // the learning tools: open dialog, random numbers, sounds, links and a new speech recogniser per window
    std::unique_ptr<qel::FileDialogService> fileDialog;
    std::unique_ptr<RandomSource> random;
    std::unique_ptr<SoundPlayer> sound;
    std::unique_ptr<qel::LinkOpener> urlOpener;
    std::function<std::unique_ptr<qel::speech::SpeechRecognizer>()> recognizers;
    // starts the suite's other programs
    std::unique_ptr<qel::ProcessStarter> processes;
    // makes one tray icon each call; none gives the desktop's tray
    std::function<std::unique_ptr<qel::TrayBackend>()> trayIcons;
    // the counter the tray-balloon control numbers its instances in, shared by every process of the user
    QString trayCounterName = QStringLiteral("Tolvenard_ctlSysTrayBalloon");
};

constexpr auto ApplicationTitle = "qelDictionary";

// The services of the running program.
std::unique_ptr<Services> makeDesktopServices();

} // namespace translator
