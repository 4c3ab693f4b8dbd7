#pragma once

#include "penwhistle/core/StringIds.h"
#include "platform/core/VbError.h"

#include <QString>

class QWidget;

namespace penwhistle {

class DocumentWindow;

// What the document core and the dialogs ask of the frame window: its active document, a new document window,
// the save commands, opening a file in a window of its own, the status bar's notice labels and timer, notices and
// the report of an error.
// frmMain implements it; nothing below the frame includes the frame itself. Tests use a recording fake.
class FrameServices
{
public:
    virtual ~FrameServices() = default;

    // The active document window, or nullptr when none is open.
    virtual DocumentWindow *ActiveForm() const = 0;
    // Makes a new, empty document window and activates it; false when none was made (too many windows are
    // open, and the user was told).
    virtual bool LoadNewDoc() = 0;

    // File > Save and File > Save As of the active document; true only when the document was saved.
    virtual bool mnuFileSave_Click() { return false; }
    virtual bool mnuFileSaveAs_Click() { return false; }
    // Opens a file in a document window of its own, never over the active document, and records it in the
    // recent list; nothing when no window can be made (the user was told).
    virtual void openInNewWindow(const QString &path) = 0;

    virtual bool pctStatusVisible() const = 0;
    virtual void setLblSimple(const QString &caption) = 0;
    virtual QString lblSimple() const = 0;
    virtual void setLblStatus(int index, const QString &caption) = 0;
    virtual QString lblStatus(int index) const = 0;
    // Starts the 3-second notice timer.
    virtual void startTmrTimer() = 0;
    // A notice: on the status line for a few seconds where the preferences put notices there and the line is
    // shown, else in a message box. A text that is a string table number is that string.
    virtual void showNotice(const QString &text) = 0;
    // The notice of a command given with no document open.
    void showNoWindowsNotice() { showNotice(QString::number(StringId::NoWindowsOpen)); }
    // Tells the user that `action` failed (on `file`, or UnspecifiedFile): a message over the frame, with the
    // error's number on the status line meanwhile, and a line in the log.
    virtual void reportError(const QString &action, const QString &file, const qel::VbError &error) = 0;
    // While a document opens, the notice label shows its progress and keeps it against other notices until
    // endProgress.
    virtual void showProgress(const QString &caption) { setLblStatus(0, caption); }
    virtual void endProgress() {}

    // The frame as a window, to own and centre boxes and to find its menu items by name.
    virtual QWidget *frameWidget() = 0;
    // The height in pixels of the frame's bars shown above its documents (the toolbar and the format bar).
    virtual int barsHeight() const { return 0; }
};

} // namespace penwhistle
