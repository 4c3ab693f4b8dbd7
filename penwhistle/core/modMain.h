#pragma once

#include "penwhistle/core/ErrorReporter.h"
#include "penwhistle/core/FrameServices.h"
#include "penwhistle/core/Globals.h"
#include "penwhistle/core/MessageBoxes.h"
#include "penwhistle/core/PrefsStore.h"
#include "penwhistle/core/SessionLog.h"
#include "penwhistle/core/StringTable.h"
#include "penwhistle/core/frmSplash.h"
#include "platform/core/VbError.h"

#include <QDateTime>
#include <QPointer>
#include <functional>
#include <memory>

namespace qel {
class ColorDialogService;
class FileDialogService;
class InputBoxService;
class KeyState;
class LinkOpener;
class MessageBoxService;
class PrinterService;
class PrintDialogService;
} // namespace qel

namespace penwhistle {

// The desktop services the program reaches through; tests pass fakes.
struct CoreServices
{
    IMsgBoxPresenter *ownBox = nullptr;
    qel::MessageBoxService *systemBox = nullptr;
    qel::KeyState *keys = nullptr;
    qel::PrinterService *printer = nullptr;
    qel::FileDialogService *fileDialogs = nullptr;
    qel::PrintDialogService *printDialog = nullptr;
    qel::LinkOpener *links = nullptr; // web addresses and folders; empty: the desktop's
    qel::InputBoxService *inputBox = nullptr; // empty: the desktop's input dialog
    qel::ColorDialogService *colorDialog = nullptr; // empty: the desktop's colour dialog
    std::function<QDateTime()> clock; // empty: the system clock
    std::function<QString(const char *)> environment; // empty: the process environment
};

// A frame window as the start routine makes it: created, loaded, then shown.
class StartableFrame : public FrameServices
{
public:
    virtual void Form_Load() = 0;
    virtual void showFrame() = 0;
};

// The program's shared state and services: global settings, preferences, log, message box, error reporter and
// the start routine. One per process.
class modMain
{
public:
    explicit modMain(CoreServices services, const StringTable &strings = StringTable::builtIn());
    ~modMain();

    GlobalSettings g;
    // a copy of the active document's RTF up to the end of its font table (GetFontName)
    QString strFontTableHead;

    const StringTable &strings() const { return m_strings; }
    // The table's text for an id that the table is known to hold.
    QString str(int id) const;
    CoreServices &services() { return m_services; }
    // Opens web addresses and folders through the desktop, or through the service the program was given.
    qel::LinkOpener &links();
    // Asks through the program's input box, or the desktop's input dialog.
    qel::InputBoxService &inputBox();
    // Asks for a colour through the program's colour dialog, or the desktop's.
    qel::ColorDialogService &colorDialog();
    PrefsStore &prefs() { return m_prefs; }
    SessionLog &log() { return m_log; }
    MessageBoxes &boxes() { return m_boxes; }
    ErrorReporter &errors() { return m_errors; }

    QDateTime now() const;
    bool IsKeyDown(int virtualKey) const;
    // The key went down since the held keys were last forgotten (held still, or pressed and let go since).
    bool KeyWentDown(int virtualKey) const;
    // Only a key pressed from now on counts as held.
    void forgetHeldKeys();

    void WriteLog(const QString &text) { m_log.WriteLog(text); }
    QString Pref(std::uint8_t &mode, const QString &key, const QString &value)
    {
        return m_prefs.Pref(mode, key, value);
    }
    int ShowMsgBox(const QString &message, const QString &info, int style, const QString &caption3,
        const QString &caption2, const QString &caption1, int defaultButton)
    {
        return m_boxes.ShowMsgBox(message, info, style, caption3, caption2, caption1, defaultButton);
    }
    // Reports an error of the program's start or of its preferences file, where no frame reports it: a message and
    // a line in the log. What a frame's windows do fails through the frame (FrameServices::reportError).
    void HandleError(const QString &action, const QString &file, const qel::VbError &error)
    {
        m_errors.HandleError(action, file, error, nullptr);
    }
    void SetUnitScale() { g.iUnitTwips = unitTwipsFor(g.btScaleMode); }

    // The start routine: splash, preferences, global settings, first log lines, printer, units, then the frame
    // that makeFrame creates. Returns the frame, or nullptr when the start failed (the failure is reported).
    using FrameFactory = std::function<std::unique_ptr<StartableFrame>(modMain &)>;
    StartableFrame *Main(const FrameFactory &makeFrame);

    // The splash window while it exists.
    frmSplash *splash() const { return m_splash; }
    void showSplash(QWidget *owner);
    void setSplashText(const QString &text);
    void closeSplash();

private:
    qel::Status readGlobalSettings();
    bool readTruth(const QString &key, const QString &defaultValue, bool fallback);
    double readNumber(const QString &key, const QString &defaultValue, double fallback);

    CoreServices m_services;
    const StringTable &m_strings;
    PrefsStore m_prefs;
    SessionLog m_log;
    MessageBoxes m_boxes;
    ErrorReporter m_errors;
    std::unique_ptr<StartableFrame> m_ownedFrame;
    QPointer<frmSplash> m_splash;
};

} // namespace penwhistle
