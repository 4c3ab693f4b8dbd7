#pragma once

#include "penwhistle/frame/FrameContext.h"

#include <QString>
#include <QStringList>

namespace penwhistle {

class FileCommands;
class RecentFiles;

// Coming back to documents: the Open Recent items, File > Open Book and Tools > Make OpenBook from.
class ReopenCommands final
{
public:
    ReopenCommands(const FrameContext &frame, FileCommands &files, RecentFiles &recent);

    // Opens the recent document of item Index (0 to 4) in a new window; the list keeps its order.
    void mnuFileRecent_Click(int Index);
    void mnuOpenBook_Click();
    // Opens each document an OpenBook file lists in a window of its own; the recent list stays as it is.
    void OpenBookFile(const QString &path);
    void mnuToolsMakeOpenBookFromCurrentFiles_Click();
    void mnuToolsMakeOpenBookFromRecentFiles_Click();

    // The files of the open document windows, the active one first, then in the order Window > Next visits them.
    QStringList currentFiles() const;

private:
    void openEntry(const QString &path);
    // Asks where to write an OpenBook and writes the entries there; nothing when the dialog is cancelled.
    void saveOpenBook(const QStringList &entries);

    FrameContext m_frame;
    FileCommands &m_files;
    RecentFiles &m_recent;
};

} // namespace penwhistle
