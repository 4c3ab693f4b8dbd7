#pragma once

#include "penwhistle/document/DocumentHost.h"
#include "penwhistle/frame/DocumentSaving.h"
#include "penwhistle/frame/FrameContext.h"
#include "platform/core/VbError.h"

#include <QString>
#include <cstdint>
#include <functional>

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
    // File > Save (Ctrl+S, the tool bar's Save) and Save As of the active document, as DocumentSaving saves it (a
    // long document in steps, one still coming in once it is whole); true only when it was saved before the return.
    bool mnuFileSave_Click();
    bool mnuFileSaveAs_Click();
    // Save and Save As of a document, active or not (AutoSave saves one in the background, a close asks for one).
    void save(DocumentWindow &document, SaveAs saveAs, SaveEnded ended) { m_saving.save(document, saveAs, ended); }
    // A close of several windows (Close All, Quit) stopped at a window whose close waits for its save: it goes on
    // once that window has closed, and ends when the window stays open.
    void goOnWhenClosed(DocumentWindow &document, std::function<void()> goOn);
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
    // Saves the active document; true when it was saved before the return.
    bool saveActive(SaveAs saveAs);
    // Titles the window the file went into and records the file in the recent list when asked to.
    qel::Status FinishOpenFile(const QString &path, bool bRecent);
    QString fileDialog(
        bool open, const QString &defaultExtension, const QString &filter, const QString &title, std::uint32_t flags);
    void setStatus(int stringId);

    FrameContext m_frame;
    RecentFiles &m_recent;
    DocumentSaving m_saving;
    std::function<void()> m_goOnWhenClosed;
};

} // namespace penwhistle
