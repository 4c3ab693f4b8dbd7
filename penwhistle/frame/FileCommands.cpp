// The File menu's commands: new, open, insert, revert, close, save, AutoSave, page setup, print, file information
// and quit.
#include "penwhistle/frame/FileCommands.h"

#include "penwhistle/core/DocumentHelpers.h"
#include "penwhistle/core/FileHelpers.h"
#include "penwhistle/core/MessageBoxes.h"
#include "penwhistle/core/StringIds.h"
#include "penwhistle/core/modMain.h"
#include "penwhistle/dialogs/frmGetInfo.h"
#include "penwhistle/dialogs/frmPageSetup.h"
#include "penwhistle/document/DocumentWindow.h"
#include "penwhistle/document/modPrint.h"
#include "penwhistle/frame/DocumentArea.h"
#include "penwhistle/frame/FrameDialogs.h"
#include "penwhistle/frame/FrameMenus.h"
#include "penwhistle/frame/FrameModes.h"
#include "penwhistle/frame/FrameRules.h"
#include "penwhistle/frame/RecentFiles.h"
#include "penwhistle/frame/StatusLine.h"
#include "platform/core/FileWrite.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/ui/InputBoxService.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <memory>

namespace penwhistle {

namespace {

// what the status line says of a print waiting for its document to open, and of a print job cancelled
const QString PrintingCaption = QStringLiteral("Printing...");
// print() shows this caption instead of Ready when a print job ends having printed zero pages.
const QString PrintCancelledCaption = QStringLiteral("Printing cancelled: nothing was printed.");

// The Open dialog's filter has three rows: rich and plain text types, web source types, and
// everything; allFiles is the caption for the last row, read from the string table by the caller.
QString openFilter(const QString &allFiles)
{
    return dialogFilter({{QStringLiteral("Text Files (*.rtf,*.wri,*.doc,*.txt,*.text)"),
                             QStringLiteral("*.rtf;*.wri;*.doc;*.txt;*.text")},
        {QStringLiteral("Web Source Code (*.htm, *.html, *.xml, *.asp, *.aspx, *.shtml, *.shtm, *.stm, *.php, *.css)"),
            QStringLiteral("*.htm;*.html;*.xml;*.asp;*.aspx;*.shtml;*.shtm;*.stm;*.stm;*.php;*.css")},
        {allFiles, QStringLiteral("*")}});
}

// Writes the flags in OpenFile's log line as True or False.
QString truth(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace

// The saver gets the same frame context and recent-files list, so saves started here and by Save
// All report to the same status line and menus.
FileCommands::FileCommands(const FrameContext &frame, RecentFiles &recent)
    : m_frame(frame)
    , m_recent(recent)
    , m_saving(frame, recent)
{
}

// Status panel 0 gets the text of the string id, as every other command here does.
void FileCommands::setStatus(int stringId)
{
    m_frame.status.setLblStatus(0, m_frame.core.str(stringId));
}

// Callers treat an empty result as nothing chosen. With multi-select, a result holding NUL
// separators is the folder followed by the chosen names, which OpenFile splits.
QString FileCommands::fileDialog(
    bool open, const QString &defaultExtension, const QString &filter, const QString &title, std::uint32_t flags)
{
    return frameFileDialog(m_frame, open, defaultExtension, filter, title, flags);
}

// ---- opening ----

void FileCommands::OpenFile(
    const QString &sFile, bool bRecent, int &btOpenConst, bool bExplicitDetect, DocumentWindow *madeForIt)
{
    // Tracks the file being loaded at the moment, so that the error box and the raw retry name
    // that one file and not the whole NUL-separated list.
    QString path = sFile;
    // An empty status means success; the first failing file stops the loop and decides what is
    // reported.
    qel::Status failure;
    // A guarded pointer, so a window that closes meanwhile reads as null. It names the window the
    // file went into, which closeUnfilled may remove when the load fails.
    QPointer<DocumentWindow> made(madeForIt);
    // Loads into whatever window is active, so each caller makes the target window active first.
    // btOpenConst is the caller's variable, so a type detected here stays in it and appears in the
    // log.
    const auto load = [&](const QString &file) -> qel::Status {
        path = file;
        // With detection on, the type comes from the file's name and overrides the one passed in,
        // file by file.
        if (bExplicitDetect)
            btOpenConst = IsPlainTextName(file);
        DocumentWindow *document = m_frame.documents.ActiveForm();
        // Having no window at all is reported as a missing file.
        if (!document)
            return qel::makeError(qel::ErrorNumber::FileNotFound);
        // A load failure is returned as it is, so FinishOpenFile (quotes, title, recent list) runs
        // only for a file that loaded.
        if (qel::Status loaded = document->LoadFile(file, btOpenConst))
            return loaded;
        return FinishOpenFile(file, bRecent);
    };
    // A NUL in the path means a multi-select result from the Open dialog.
    if (sFile.contains(QChar(0))) {
        // every chosen file goes into a window of its own; when no window can be made (LoadNewDoc has said
        // why) the open stops there, so no file ever replaces the text of a window that is already open
        const QStringList parts = sFile.split(QChar(0));
        // Counts the windows made; with none made, the method returns without a log line.
        int opened = 0;
        // Several names follow the folder. For example "/docs", "a.rtf", "b.txt", "" loads
        // /docs/a.rtf and then /docs/b.txt, and the trailing empty part ends the loop.
        if (!parts.value(1).isEmpty()) {
            for (int i = 1; i < parts.size() && !parts.at(i).isEmpty() && !failure; ++i) {
                if (!m_frame.frame.LoadNewDoc())
                    break;
                ++opened;
                // made follows the newest window, so a failure closes only the window of the file
                // that failed.
                made = m_frame.documents.ActiveForm();
                failure = load(QDir(parts.at(0)).filePath(parts.at(i)));
            }
        } else {
            if (bExplicitDetect)
                btOpenConst = IsPlainTextName(parts.at(0));
            if (m_frame.frame.LoadNewDoc()) {
                ++opened;
                made = m_frame.documents.ActiveForm();
                failure = load(parts.at(0));
            }
        }
        if (opened == 0)
            return;
    } else {
        // No NUL means one path, loaded into the active window without making one; openInNewWindow
        // makes the window before it calls.
        failure = load(sFile);
    }
    // Logs the path as given, not the file reached, with btOpenConst as detection left it.
    const auto logLine = [&](long number) {
        m_frame.core.WriteLog(QStringLiteral("OpenFile (") + QString::number(number) + QStringLiteral("): ") + sFile
            + QStringLiteral(" args: ") + truth(bRecent) + u',' + QString::number(btOpenConst) + u','
            + truth(bExplicitDetect));
    };
    if (failure) {
        // Only a format error offers a second try as raw text; every other error closes the
        // unfilled window and is reported.
        if (failure->number == qel::ErrorNumber::InvalidFileFormat) {
            const int answer = m_frame.core.ShowMsgBox(QStringLiteral("The file \u201c")
                    + GetFileTitle(path, m_frame.core.g.btUntitledCount)
                    + QStringLiteral(
                        "\u201d could not be opened because it is not a file that Penwhistle understands."),
                QStringLiteral("Make sure the file contains properly-formed Rich Text Format data."), MsgStyle::Error,
                QString(), QStringLiteral("Open &raw"), QStringLiteral("&OK"), ResultFirst);
            // The answer that asks for the raw open reads the same file again as plain text.
            if (answer == ResultSecond) {
                // the raw text goes into the window made for the file, which goes if that fails too
                int plain = DocumentType::PlainText;
                // The recursive call has detection off, so the type stays plain. It gets made as
                // madeForIt, so a second failure removes that same window, and it writes its own
                // log line before this call logs the first error.
                OpenFile(path, true, plain, false, made);
            } else {
                closeUnfilled(made);
            }
        } else {
            closeUnfilled(made);
            m_frame.frame.reportError(QStringLiteral("opening file"), sFile, *failure);
        }
        // The error number goes into the log line; success logs 0.
        logLine(failure->number);
        return;
    }
    setStatus(StringId::Ready);
    m_frame.status.countWordsIfLive();
    logLine(0);
}

// The window is made first because OpenFile loads a single path into the active window. It gets
// the new window, so a failed load does not leave an empty window behind.
void FileCommands::openInNewWindow(const QString &path)
{
    if (!m_frame.frame.LoadNewDoc())
        return;
    int type = DocumentType::RichText;
    OpenFile(path, true, type, true, m_frame.documents.ActiveForm());
}

// Closes a window only when it has no file name and no changes, as a window made for a file that
// never loaded has; null or a filled window is left alone.
void FileCommands::closeUnfilled(DocumentWindow *document) const
{
    if (!document || !document->FileName().isEmpty() || document->bChanged())
        return;
    QMdiSubWindow *window = m_frame.documents.subWindowOf(document);
    if (!window)
        return;
    // the window the user was in comes back, not the next one in the order of making
    const QList<QMdiSubWindow *> history = m_frame.documents.subWindowList(QMdiArea::ActivationHistoryOrder);
    QMdiSubWindow *before = nullptr;
    for (auto it = history.rbegin(); it != history.rend() && !before; ++it) {
        if (*it != window && !(*it)->isHidden())
            before = *it;
    }
    window->close();
    if (before)
        m_frame.documents.setActiveSubWindow(before);
}

// Runs only after a load that succeeded; without an active window there is nothing to finish, and
// that is not an error.
qel::Status FileCommands::FinishOpenFile(const QString &path, bool bRecent)
{
    DocumentWindow *document = m_frame.documents.ActiveForm();
    if (!document)
        return std::nullopt;
    // the preferences may ask for typographic quotes in every document opened
    if (replaceStraightQuotes
        && m_frame.core.prefs().get(QStringLiteral("AutoReplaceStraightQuotes"), QStringLiteral("0"))
            == QLatin1String("1"))
        replaceStraightQuotes();
    // the document is as opened, the quotes it was given on opening included
    document->openedAs(GetFileTitle(path, m_frame.core.g.btUntitledCount));
    // Opens that pass false (such as a revert) leave the recent list and its menu as they are.
    if (!bRecent)
        return std::nullopt;
    // The document's own FileName after the load goes into the list, not the path argument. A
    // failure there skips rebuilding the menu.
    if (qel::Status failed = m_recent.AddRecentFile(document->FileName()))
        return failed;
    return m_recent.BuildRecentMenu();
}

void FileCommands::mnuFileNew_Click()
{
    // The simple panel is cleared, shows the creating text while the window is made, and is
    // cleared again. The result of LoadNewDoc is not checked here.
    m_frame.status.setLblSimple(QString());
    m_frame.status.setLblSimple(m_frame.core.str(StringId::CreatingNew));
    m_frame.frame.LoadNewDoc();
    m_frame.status.setLblSimple(QString());
    setStatus(StringId::Ready);
    m_frame.status.countWordsIfLive();
}

void FileCommands::mnuFileNewFromClipboard_Click()
{
    // the clipboard goes into a new window or nowhere
    if (!m_frame.frame.LoadNewDoc())
        return;
    // The paste goes into the new window, which LoadNewDoc has made active.
    setStatus(StringId::ImportingClipboard);
    if (DocumentWindow *document = m_frame.documents.ActiveForm())
        document->rtfText->paste();
    setStatus(StringId::Ready);
    m_frame.status.countWordsIfLive();
}

void FileCommands::mnuFileOpen_Click()
{
    const QString result = fileDialog(true, QStringLiteral("rtf"), openFilter(m_frame.core.str(StringId::AllFiles)),
        QStringLiteral("Open"), OpenFileFlag::AllowMultiSelect);
    if (result.isEmpty())
        return;
    // Rich text with detection on, so each file of a multi-select gets its type from its own name.
    int type = DocumentType::RichText;
    OpenFile(result, true, type, true);
}

void FileCommands::mnuFileOpenText_Click()
{
    const QString result
        = fileDialog(true, QString(), dialogFilter({{m_frame.core.str(StringId::AllFiles), QStringLiteral("*")}}),
            QStringLiteral("Open as Text"), OpenFileFlag::AllowMultiSelect);
    if (result.isEmpty())
        return;
    // Detection off forces plain text for every chosen file. Ready is set again afterwards,
    // whatever OpenFile ended with.
    int type = DocumentType::PlainText;
    OpenFile(result, true, type, false);
    setStatus(StringId::Ready);
}

void FileCommands::mnuFileImport_Click()
{
    if (DocumentWindow *document = m_frame.documents.ActiveForm())
        document->rtfText->setFocus();
    const QString result = fileDialog(true, QString(),
        dialogFilter({{QStringLiteral("Text Files (*.rtf, *.wri, *.doc, *.text, *.txt)"),
                          QStringLiteral("*.rtf;*.wri;*.doc;*.text;*.txt")},
            {m_frame.core.str(StringId::AllFiles), QStringLiteral("*")}}),
        QStringLiteral("Insert File..."), OpenFileFlag::FileMustExist);
    if (result.isEmpty())
        return;
    // Without a document, the insert goes into a new window.
    if (!m_frame.documents.ActiveForm())
        m_frame.frame.LoadNewDoc();
    DocumentWindow *document = m_frame.documents.ActiveForm();
    // The two captions follow each other at once, so Importing is the one left showing while the
    // file is read.
    setStatus(StringId::OpeningDocument);
    setStatus(StringId::Importing);
    const auto content = ReadWholeFile(firstPath(result));
    // A read failure reports its own error; a read that worked without any window reports a
    // missing file.
    if (!content || !document) {
        m_frame.frame.reportError(QStringLiteral("inserting a file"), UnspecifiedFile,
            content ? qel::makeError(qel::ErrorNumber::FileNotFound) : content.error());
        return;
    }
    // content that is not rich text arrives as plain text
    document->rtfText->SetSelRTF(*content);
    setStatus(StringId::Ready);
    m_frame.status.countWordsIfLive();
}

void FileCommands::mnuFileRevert_Click()
{
    DocumentWindow *document = m_frame.documents.ActiveForm();
    if (!document) {
        m_frame.frame.showNoWindowsNotice();
        return;
    }
    const QString path = document->FileName();
    if (path.isEmpty()) {
        m_frame.core.ShowMsgBox(QStringLiteral("No file loaded."),
            QStringLiteral("Cannot revert to saved document because the document has not been saved yet."),
            MsgStyle::Exclamation, QString(), QString(), QStringLiteral("OK"), 0);
        return;
    }
    const int answer
        = m_frame.core.ShowMsgBox(QStringLiteral("Are you sure you want to revert the document to the saved version?"),
            QStringLiteral("This will erase all changes made to the document since the last time you saved it."),
            MsgStyle::Exclamation, QString(), QStringLiteral("Cancel"), QStringLiteral("Revert"), ResultFirst);
    if (answer != ResultFirst)
        return;
    // the load replaces the content only when the file could be read, so a failed revert loses nothing
    if (const qel::Status failed = document->LoadFile(path, IsPlainTextName(path))) {
        m_frame.frame.reportError(QStringLiteral("opening file"), path, *failed);
        return;
    }
    document->SetStrFileName(GetFileTitle(path, m_frame.core.g.btUntitledCount));
}

// The sub-window may refuse the close, for example while it asks about saving; the status returns
// to Ready either way.
void FileCommands::mnuFileClose_Click()
{
    DocumentWindow *document = m_frame.documents.ActiveForm();
    if (!document) {
        m_frame.frame.showNoWindowsNotice();
        return;
    }
    setStatus(StringId::Closing);
    if (auto *window = qobject_cast<QMdiSubWindow *>(document->parentWidget()))
        window->close();
    setStatus(StringId::Ready);
    m_frame.status.countWordsIfLive();
}

void FileCommands::mnuFileCloseAll_Click()
{
    if (!m_frame.documents.ActiveForm()) {
        m_frame.frame.showNoWindowsNotice();
        return;
    }
    setStatus(StringId::ClosingAll);
    QWidget *frame = m_frame.frame.frameWidget();
    // Counts the visible top-level windows owned by the frame, so that they add to the number of
    // passes.
    int toolWindows = 0;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget != frame && widget->isVisible() && widget->parentWidget() == frame)
            ++toolWindows;
    }
    // Each pass closes the active document, so the loop is bounded even when a close is refused.
    // For example, 3 documents and 1 tool window give 4 passes.
    const int passes = static_cast<int>(m_frame.documents.documentWindows().size()) + toolWindows;
    for (int pass = 0; pass < passes; ++pass) {
        DocumentWindow *document = m_frame.documents.ActiveForm();
        if (!document)
            break;
        auto *window = qobject_cast<QMdiSubWindow *>(document->parentWidget());
        // A refused close whose document waits for a save stops the loop here; Close All starts
        // over once that close ends with the window closed.
        if (window && !window->close() && document->closeWaitsForSave()) {
            goOnWhenClosed(*document, [this] { mnuFileCloseAll_Click(); });
            return;
        }
    }
    setStatus(StringId::Ready);
}

// Holds a single continuation, so a later call replaces one still waiting.
void FileCommands::goOnWhenClosed(DocumentWindow &document, std::function<void()> goOn)
{
    m_goOnWhenClosed = std::move(goOn);
    QWidget *frame = m_frame.frame.frameWidget();
    QObject::connect(
        &document, &DocumentWindow::closeWaitEnded, frame,
        [this, frame](bool closed) {
            // Clearing the member makes the continuation run once at most. A close that ends
            // without closing drops it.
            const std::function<void()> goOn = std::exchange(m_goOnWhenClosed, nullptr);
            if (closed && goOn)
                QTimer::singleShot(0, frame, goOn);
        },
        Qt::SingleShotConnection);
}

// ---- saving ----

bool FileCommands::mnuFileSave_Click()
{
    return saveActive(SaveAs::No);
}

bool FileCommands::mnuFileSaveAs_Click()
{
    return saveActive(SaveAs::Yes);
}

bool FileCommands::saveActive(SaveAs saveAs)
{
    DocumentWindow *document = m_frame.documents.ActiveForm();
    if (!document) {
        m_frame.frame.showNoWindowsNotice();
        return false;
    }
    // The shared flag outlives this call for a save that ends later. This method returns true only
    // when the save ended as saved before save() returned, so a save still in steps returns false.
    auto saved = std::make_shared<bool>(false);
    m_saving.save(*document, saveAs, [saved](SaveEnd end) { *saved = end == SaveEnd::Saved; });
    return *saved;
}

void FileCommands::mnuFileSaveAll_Click()
{
    if (!m_frame.documents.ActiveForm()) {
        m_frame.frame.showNoWindowsNotice();
        return;
    }
    m_saving.saveAll();
}

void FileCommands::mnuFileSaveSelection_Click()
{
    DocumentWindow *document = m_frame.documents.ActiveForm();
    if (!document) {
        m_frame.frame.showNoWindowsNotice();
        return;
    }
    // An empty selection does nothing, with no dialog.
    if (document->rtfText->SelText().isEmpty())
        return;
    // the user confirms replacing an existing file, the document's own file included
    const QString result
        = fileDialog(false, QStringLiteral("rtf"), saveDialogFilter(m_frame.core.str(StringId::AllFiles)),
            m_frame.core.str(StringId::SaveAsTitle), OpenFileFlag::OverwritePrompt);
    if (result.isEmpty())
        return;
    // The selection's rich text with a closing CRLF, turned into bytes with one Latin-1 byte per
    // character.
    const QByteArray bytes = (document->rtfText->SelRTF() + QStringLiteral("\r\n")).toLatin1();
    if (const qel::Status failed = qel::replaceFile(firstPath(result), bytes))
        m_frame.frame.reportError(QStringLiteral("saving current selection"), UnspecifiedFile, *failed);
}

void FileCommands::mnuFileAutoSave_Click()
{
    DocumentWindow *document = m_frame.documents.ActiveForm();
    if (!document) {
        m_frame.frame.showNoWindowsNotice();
        return;
    }
    QAction *item = m_frame.menus.menuItem(QStringLiteral("mnuFileAutoSave"));
    // A document without a file must be named through Save As before AutoSave can be turned on.
    if (document->FileName().isEmpty()) {
        mnuFileSaveAs_Click();
        // a save in steps under way has its name
        if (document->FileName().isEmpty() && !m_saving.isSaving(*document)) {
            // Without a name and with no save under way, AutoSave stays off and the menu check is
            // cleared.
            document->SetAutoSave(false);
            item->setChecked(false);
            return;
        }
    }
    // Toggles; turning AutoSave off returns here without asking for an interval.
    document->SetAutoSave(!document->bAutoSave());
    item->setChecked(document->bAutoSave());
    if (!document->bAutoSave())
        return;
    const QString prompt = QStringLiteral("Amount of changes between save:");
    const QString title = QStringLiteral("AutoSave");
    // a cancelled box answers nothing, which is no number
    const QString answer = m_frame.core.inputBox().InputBox(prompt, title, QString()).value_or(QString());
    // The interval is always set from amount.amount; the two boxes only tell the user which value
    // was taken instead of the entry.
    const AutoSaveAmount amount = autoSaveAmount(answer);
    if (amount.kind == AutoSaveAmount::Kind::Overflow) {
        m_frame.core.ShowMsgBox(QStringLiteral("Invalid number of changes. Closest value inserted."),
            QStringLiteral("The amount of changes between saves can be between 0 and 2147483647 only."),
            MsgStyle::Error, QString(), QString(), QStringLiteral("&OK"), 0);
    } else if (amount.kind == AutoSaveAmount::Kind::Invalid) {
        m_frame.core.ShowMsgBox(
            QStringLiteral("Invalid entry. Reverting to default (100) number of changes between saves."), QString(),
            MsgStyle::Error, QString(), QString(), QStringLiteral("&OK"), 0);
    }
    document->SetAutoSaveInterval(amount.amount);
}

void FileCommands::mnuFile_Click()
{
    m_frame.menus.EnableDocumentMenus();
    DocumentWindow *document = m_frame.documents.ActiveForm();
    if (!document)
        return;
    // Save is enabled only for a changed document, Save Selection only with a selection, and
    // Revert only for a document with a file.
    m_frame.menus.setItemEnabled(QStringLiteral("mnuFileSave"), document->bChanged());
    m_frame.menus.setItemEnabled(QStringLiteral("mnuFileSaveSelection"), document->rtfText->SelLength() != 0);
    m_frame.menus.setItemEnabled(QStringLiteral("mnuFileRevert"), !document->FileName().isEmpty());
    if (QAction *item = m_frame.menus.menuItem(QStringLiteral("mnuFileAutoSave")))
        item->setChecked(document->bAutoSave());
}

// ---- printing ----

void FileCommands::mnuFilePrint_Click()
{
    DocumentWindow *document = m_frame.documents.ActiveForm();
    if (!document) {
        m_frame.frame.showNoWindowsNotice();
        return;
    }
    // a document still coming in (or taking a long paste) is printed as soon as it is whole, and the status line
    // says that the print waits
    const QPointer<DocumentWindow> waiting(document);
    // The guarded pointer keeps a window that closes before it is whole from being printed.
    document->whenWhole(PrintingCaption, [this, waiting] {
        if (waiting)
            print(*waiting);
    });
}

void FileCommands::print(DocumentWindow &document)
{
    // Runs when the job ends: an error is reported, and a job that printed zero pages shows the
    // cancelled caption.
    const auto ended = [this](const qel::Result<int> &pages) {
        if (!pages)
            m_frame.frame.reportError(QStringLiteral("printing"), UnspecifiedFile, pages.error());
        else
            m_frame.status.setLblStatus(0, *pages > 0 ? m_frame.core.str(StringId::Ready) : PrintCancelledCaption);
    };
    // A failure that PrintRTF returns straight away is reported here; later results come through
    // ended.
    if (const qel::Status failed = PrintRTF(m_frame.core, *document.rtfText, document.lngLeftMargin(),
            document.lngTopMargin(), document.lngRightMargin(), document.lngBottomMargin(), m_frame.frame.frameWidget(),
            document.paperTwips(), ended))
        m_frame.frame.reportError(QStringLiteral("printing"), UnspecifiedFile, *failed);
}

void FileCommands::mnuFilePageSetup_Click()
{
    frmPageSetup::showFor(m_frame.core, m_frame.frame);
}

// ---- the file information window ----

void FileCommands::mnuFileGetInfo_Click()
{
    frmGetInfo::showFor(m_frame.core, m_frame.frame, m_frame.core.links());
}

void FileCommands::mnuFileQuit_Click()
{
    // Quitting is closing the frame's widget, and the frame's own close handling decides what
    // happens to open documents.
    m_frame.frame.frameWidget()->close();
}

} // namespace penwhistle
