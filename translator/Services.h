#pragma once

#include "platform/ui/MessageBoxService.h"

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace translator {

// Speaks a text with the text reader's voice and speak flags.
class Speaker
{
public:
    virtual ~Speaker() = default;
    // Returns false when speaking failed.
    virtual bool Speak(const QString &text, int flags) = 0;
};

// Starts moving a window with the mouse as if its title bar were grabbed.
class WindowMover
{
public:
    virtual ~WindowMover() = default;
    // Returns false when the window system cannot move it; the window then follows the mouse itself.
    virtual bool startSystemMove(QWidget *window) = 0;
};

// Tells whether another instance of the program holds the instance marker.
class InstanceGuard
{
public:
    virtual ~InstanceGuard() = default;
    virtual bool IsAlreadyRunning(const QString &word) = 0;
};

// The desktop services the translator's windows use; tests replace them with fakes.
struct Services
{
    std::unique_ptr<qel::MessageBoxService> messageBox;
    std::unique_ptr<InstanceGuard> instance;
    std::unique_ptr<WindowMover> windowMover;
    // the text reader's voice; null when no speech engine is available
    std::unique_ptr<Speaker> voice;
    // ends the program at once: every window closes without questions
    std::function<void()> quit;
};

constexpr auto ApplicationTitle = "qelDictionary";

// The services of the running program.
std::unique_ptr<Services> makeDesktopServices();

} // namespace translator
