/*
 * Opens documents again from the recent list or from an OpenBook file, and writes OpenBook files
 * from the open windows or from the recent list. Each document opened here first gets a fresh
 * window from LoadNewDoc and is then loaded into the active window through FileCommands::OpenFile.
 * LoadNewDoc must therefore succeed before openEntry runs. Books are read through ReadWholeFile
 * and openBookEntries and written through openBookText and replaceFile; a failure is reported
 * through the frame together with the book's path.
 */
#include "penwhistle/frame/ReopenCommands.h"

#include "penwhistle/core/FileHelpers.h"
#include "penwhistle/core/MessageBoxes.h"
#include "penwhistle/core/StringIds.h"
#include "penwhistle/core/modMain.h"
#include "penwhistle/document/DocumentWindow.h"
#include "penwhistle/frame/DocumentArea.h"
#include "penwhistle/frame/FileCommands.h"
#include "penwhistle/frame/FrameDialogs.h"
#include "penwhistle/frame/OpenBook.h"
#include "penwhistle/frame/RecentFiles.h"
#include "platform/core/FileWrite.h"

#include <QDir>
#include <QFileInfo>
#include <QMdiSubWindow>

namespace penwhistle {

ReopenCommands::ReopenCommands(const FrameContext &frame, FileCommands &files, RecentFiles &recent)
    : m_frame(frame)
    , m_files(files)
    , m_recent(recent)
{
}

void ReopenCommands::openEntry(const QString &path)
{
    // the entry's window has just been made: a file that does not open takes it away again
    int type = DocumentType::RichText;
    m_files.OpenFile(path, false, type, true, m_frame.documents.ActiveForm());
}

void ReopenCommands::mnuFileRecent_Click(int Index)
{
    const QString path = m_recent.recentPath(Index + 1);
    // A free place returns before any window is made.
    if (path.isEmpty() || !m_frame.frame.LoadNewDoc())
        return;
    openEntry(path);
}

void ReopenCommands::mnuOpenBook_Click()
{
    // Opening accepts both .opb and .prf files under the OpenBook filter, while saving offers .opb
    // only.
    const QString filter = dialogFilter({{QStringLiteral("OpenBook file (*.opb)"), QStringLiteral("*.opb;*.prf")},
        {m_frame.core.str(StringId::AllFiles), QStringLiteral("*")}});
    OpenBookFile(firstPath(
        frameFileDialog(m_frame, true, QString(), filter, QStringLiteral("Open Book"), OpenFileFlag::FileMustExist)));
}

void ReopenCommands::OpenBookFile(const QString &path)
{
    if (path.isEmpty())
        return;
    // Without any document window a blank one is made first; if that fails, the book is not read
    // at all.
    if (!m_frame.documents.ActiveForm() && !m_frame.frame.LoadNewDoc())
        return;
    const auto text = ReadWholeFile(path);
    if (!text) {
        m_frame.frame.reportError(QStringLiteral("opening an OpenBook file"), path, text.error());
        return;
    }
    // a relative entry names a document beside the book
    const QDir folder = QFileInfo(path).absoluteDir();
    // Entries that isDocumentEntry rejects cost neither a window nor an untitled number.
    for (const QString &entry : openBookEntries(*text)) {
        if (!isDocumentEntry(entry))
            continue;
        ++m_frame.core.g.btUntitledCount;
        // past the window limit the user has been told, and the rest of the book stays closed
        if (!m_frame.frame.LoadNewDoc())
            return;
        // Only entries that contain a slash go through the book's folder: "notes/a.rtf" beside
        // /docs/book.opb becomes /docs/notes/a.rtf, an absolute entry stays as it is, and a bare
        // "a.rtf" is passed on unchanged.
        openEntry(entry.contains(u'/') ? folder.filePath(entry) : entry);
    }
}

QStringList ReopenCommands::currentFiles() const
{
    const QList<QMdiSubWindow *> windows = m_frame.documents.subWindowList(m_frame.documents.activationOrder());
    // The order starts at the active window and wraps round: with windows A B C and B active, the
    // files come as B C A. With no active window, indexOf gives -1, which counts as 0.
    const qsizetype active
        = std::max<qsizetype>(windows.indexOf(m_frame.documents.subWindowOf(m_frame.documents.ActiveForm())), 0);
    QStringList files;
    for (qsizetype i = 0; i < windows.size(); ++i) {
        QMdiSubWindow *window = windows.at((active + i) % windows.size());
        const auto *document = qobject_cast<DocumentWindow *>(window->widget());
        if (!document || window->isHidden())
            continue;
        const QString file = document->FileName();
        // Untitled documents have no file name and are left out; every other name is made
        // absolute.
        if (!file.isEmpty())
            files << QFileInfo(file).absoluteFilePath();
    }
    return files;
}

void ReopenCommands::mnuToolsMakeOpenBookFromCurrentFiles_Click()
{
    QStringList entries;
    for (const QString &file : currentFiles()) {
        // This is the same test AddRecentFile applies, so a book holds only paths that the recent
        // list could hold.
        if (recordablePath(file))
            entries << file;
    }
    if (entries.isEmpty()) {
        m_frame.core.ShowMsgBox(QStringLiteral("No OpenBook could be made."),
            QStringLiteral("All of the files which are currently open have not been saved yet. Penwhistle needs "
                           "filenames to write to the OpenBook."),
            MsgStyle::Exclamation, QString(), QString(), QStringLiteral("&OK"), 0);
        return;
    }
    saveOpenBook(entries);
}

void ReopenCommands::mnuToolsMakeOpenBookFromRecentFiles_Click()
{
    QStringList entries;
    for (int place = 1; place <= RecentFiles::Count; ++place)
        entries << m_recent.recentPath(place);
    saveOpenBook(entries);
}

void ReopenCommands::saveOpenBook(const QStringList &entries)
{
    const QString filter = dialogFilter({{QStringLiteral("OpenBook file (*.opb)"), QStringLiteral("*.opb")},
        {m_frame.core.str(StringId::AllFiles), QStringLiteral("*")}});
    const QString path
        = firstPath(frameFileDialog(m_frame, false, QString(), filter, QStringLiteral("Save OpenBook..."), 0));
    if (path.isEmpty())
        return;
    // The book is written as UTF-8; the returned status is set only when the write fails.
    if (const qel::Status failed = qel::replaceFile(path, openBookText(entries).toUtf8()))
        m_frame.frame.reportError(QStringLiteral("saving an OpenBook file"), path, *failed);
}

} // namespace penwhistle
