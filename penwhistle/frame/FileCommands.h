#pragma once

#include "penwhistle/frame/FrameContext.h"
#include "platform/core/VbError.h"

#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace qel {
struct SaveOutcome;
} // namespace qel

namespace penwhistle {

class DocumentWindow;
class RecentFiles;

// The File menu: new, open, insert, revert, close, save, AutoSave, page setup, print, file information and quit;
// opening and saving under a new name keep the recent-file list.
class FileCommands final
{
public:
    FileCommands(const FrameContext &frame, RecentFiles &recent);

    // Format > Replace Straight Quotes, which opening runs when the preferences ask for it; the frame sets it.
    std::function<void()> replaceStraightQuotes;

    // Opens one file, or each file of a multiple choice (folder, NUL, names) in a window of its own, into the
    // active document; btOpenConst is the document type, found from the name when bExplicitDetect is set. A window
    // made for a file that does not open (the caller's madeForIt, or one made here) is closed again: the user is
    // told why, and no empty window stays behind.
    void OpenFile(const QString &sFile, bool bRecent, int &btOpenConst, bool bExplicitDetect,
        DocumentWindow *madeForIt = nullptr);
    // Opens a file in a new window of its own; nothing when none can be made.
    void openInNewWindow(const QString &path);

    // Refines the File menu's items for the active document as the menu opens.
    void mnuFile_Click();
    void mnuFileNew_Click();
    void mnuFileNewFromClipboard_Click();
    void mnuFileOpen_Click();
    void mnuFileOpenText_Click();
    void mnuFileImport_Click();
    void mnuFileRevert_Click();
    void mnuFileClose_Click();
    void mnuFileCloseAll_Click();
    // Save and Save As of the active document; true only when the document was saved.
    bool mnuFileSave_Click();
    bool mnuFileSaveAs_Click();
    // File > Save, Ctrl+S and the tool bar's Save: a document still coming in is saved once it is whole. A long one
    // is saved in steps: the window answers, the status line shows how far the save has come (Esc ends it), and the
    // document is marked saved only once its file holds it; asked for again meanwhile, it is saved again after.
    void saveWhenWhole();
    // Save and Save As of a document, active or not (AutoSave saves one in the background); true only when saved.
    bool save(DocumentWindow &document) { return save(document, Steps::No); }
    bool saveAs(DocumentWindow &document);
    // Shows the print dialog and starts the print job of a document.
    void print(DocumentWindow &document);
    void mnuFileSaveAll_Click();
    void mnuFileSaveSelection_Click();
    void mnuFileAutoSave_Click();
    void mnuFilePageSetup_Click();
    // File > Print, Ctrl+P and the tool bar's Print: a document still coming in is printed once it is whole; the
    // job runs on after the command has returned, and the status line says when it was cancelled.
    void mnuFilePrint_Click();
    void mnuFileGetInfo_Click();
    void mnuFileQuit_Click();

private:
    // Closes a window made for a file when no file came into it and nothing was typed there.
    void closeUnfilled(DocumentWindow *document) const;
    enum class Steps { No, Yes };
    // Saves a document that has a file name to it; with steps, a long one is saved in steps and false returned.
    bool save(DocumentWindow &document, Steps steps);
    // A save in steps ended: the status line and the title say how, and a save asked for meanwhile follows.
    void savedInSteps(DocumentWindow &document, const qel::SaveOutcome &outcome);
    // Titles the window the file went into and records the file in the recent list when asked to.
    qel::Status FinishOpenFile(const QString &path, bool bRecent);
    // Tells about a file that could not be saved because it is read-only; true when Save As then saved it.
    bool offerSaveAsForReadOnly(DocumentWindow &document);
    void finishSave(DocumentWindow &document);
    QString fileDialog(
        bool open, const QString &defaultExtension, const QString &filter, const QString &title, std::uint32_t flags);
    void setStatus(int stringId);

    FrameContext m_frame;
    RecentFiles &m_recent;
    // documents whose save was asked for while a save of theirs in steps went on
    std::vector<QPointer<QObject>> m_saveAgain;
};

} // namespace penwhistle
