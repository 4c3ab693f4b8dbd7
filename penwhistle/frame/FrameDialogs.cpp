/*
 * Builds the NUL-separated filters of the file dialogs, opens a dialog through the core's
 * file-dialog service with the frame as its owner, and takes the first path from a NUL-separated
 * result.
 */
#include "penwhistle/frame/FrameDialogs.h"

#include "penwhistle/core/FileHelpers.h"
#include "penwhistle/core/modMain.h"
#include "penwhistle/frame/FrameContext.h"

namespace penwhistle {

// Example: the one pair ("Text", "*.txt") gives "Text", NUL, "*.txt", NUL; an empty list gives an
// empty filter.
QString dialogFilter(std::initializer_list<std::pair<QString, QString>> pairs)
{
    QString filter;
    for (const auto &[description, patterns] : pairs)
        filter += description + QChar(0) + patterns + QChar(0);
    return filter;
}

QString saveDialogFilter(const QString &allFiles)
{
    return dialogFilter({{QStringLiteral("Text Files (*.rtf,*.wri,*.doc,*.txt,*.text)"),
                             QStringLiteral("*.rtf;*.wri;*.doc;*.txt;*.text")},
        {QStringLiteral("Web Source Code (*.htm, *.html, *.xml, *.asp *.aspx, *.shtml, *.shtm, *.stm, *.php, *.css)"),
            QStringLiteral("*.htm;*.html;*.xml;*.asp;*.aspx;*.shtml;*.shtm;*.stm;*.stm;*.php;*.css")},
        {allFiles, QStringLiteral("*")}});
}

QString frameFileDialog(const FrameContext &frame, bool open, const QString &defaultExtension, const QString &filter,
    const QString &title, std::uint32_t flags)
{
    qel::FileDialogService *dialogs = frame.core.services().fileDialogs;
    // Without a file-dialog service the call answers as a cancelled dialog would.
    if (!dialogs)
        return QString();
    return ShowFileDialog(*dialogs, open, defaultExtension, frame.frame.frameWidget(), filter, title, flags);
}

QString firstPath(const QString &dialogResult)
{
    // A result with no NUL is returned whole; "a.txt", NUL, "b.txt" gives "a.txt".
    return dialogResult.section(QChar(0), 0, 0);
}

} // namespace penwhistle
