#pragma once

#include "platform/core/VbError.h"

#include <QKeySequence>
#include <QPoint>
#include <QString>
#include <functional>

class QKeyEvent;

namespace penwhistle {

class DocumentWindow;

// Whether a save asks for a name first.
enum class SaveAs { No, Yes };
// How a save ended: the file holds the document; not saved (refused, no name given, "Don’t Save" to a warning,
// the window gone); or ended early by the user (Esc), the file as it was.
enum class SaveEnd { Saved, NotSaved, Stopped };
using SaveEnded = std::function<void(SaveEnd)>;

// What a document window may ask of the frame that holds it, handed to the window when it is made: saving it, the
// status line, notices and the report of an error, the frame's modes, and the frame's commands that the document's
// keys and pointer run. What the
// document shows (formats, fonts, position, change mark) it announces by signals instead; it never looks the
// frame up.
class DocumentHost
{
public:
    virtual ~DocumentHost() = default;

    // File > Save (or Save As) of this document: at once, or in steps for a long one or one still coming in, the
    // window answering meanwhile; `ended` (when given) is told once how it ended, saved only once the file holds the
    // document.
    virtual void saveDocument(DocumentWindow &document, SaveAs saveAs, SaveEnded ended) = 0;

    // The status line's notice label (lblStatus(0)), and its progress while a document opens, which keeps the
    // label against other notices until it ends.
    virtual void showStatus(const QString &text) = 0;
    virtual void showProgress(const QString &text) = 0;
    virtual void endProgress() = 0;
    // How many times the notice label has been written, so that a key's release can tell whether anything wrote it
    // since the key went down.
    virtual int statusWrites() const = 0;
    // A notice: on the status line for a few seconds where the preferences put notices there, else in a message box.
    virtual void showNotice(const QString &text) = 0;
    // Tells the user that `action` failed (on `file`, or UnspecifiedFile), whether the document is the active one or
    // not: a message over the frame, with the error's number on the status line meanwhile, and a line in the log.
    virtual void reportError(const QString &action, const QString &file, const qel::VbError &error) = 0;

    // Tools > Live Word Count is on; it waits its full interval again, or counts at once.
    virtual bool liveWordCount() const = 0;
    virtual void restartLiveWordCount() = 0;
    virtual void countWordsIfLive() = 0;
    // Table > Elastic Table is on: a drag in the document draws a table.
    virtual bool elasticTable() const = 0;

    // Makes QuickFont slot lngFontIndex (0 to 3) current and applies it to the document's selection.
    virtual void ChangeFont(int lngFontIndex) = 0;
    // Searches the document backwards from the caret for the find box's text.
    virtual void findPrevious() = 0;
    // Closes every document window, asking to save each changed one first.
    virtual void closeAllDocuments() = 0;
    // Pops the document's context menu up at a screen position; returns at once.
    virtual void popupRightClick(const QPoint &globalPosition) = 0;
    // Whether a key is a shortcut of one of the frame's commands, and the frame's handling of such a key.
    virtual bool ownsShortcut(const QKeySequence &keys) const = 0;
    virtual void takeKey(QKeyEvent &key) = 0;
};

} // namespace penwhistle
