/*
 * Runs the desktop's file dialog modally from a request and hands back the chosen paths, or an
 * empty list when the dialog is not accepted.
 */
#include "platform/shell/FileDialogService.h"

#include <QFileDialog>

namespace qel {

QStringList QtFileDialogService::run(const FileDialogRequest &request)
{
    QFileDialog dialog(request.owner, request.title);
    dialog.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // the window's role says what kind of window it is to the window manager and to tools driving the programs
    dialog.setWindowRole(request.open ? QStringLiteral("QFileDialog-open") : QStringLiteral("QFileDialog-save"));
    // An open dialog takes several existing files, one existing file or any name; a save dialog
    // always takes any name.
    if (request.open)
        dialog.setFileMode(request.multiSelect
                ? QFileDialog::ExistingFiles
                : (request.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile));
    else
        dialog.setFileMode(QFileDialog::AnyFile);
    // Overwriting an existing file is confirmed only when the request asks for it.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    // Empty filters, suffix and folder leave the dialog's own defaults in place.
    if (!request.nameFilters.isEmpty())
        dialog.setNameFilters(request.nameFilters);
    if (!request.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.directory.isEmpty())
        dialog.setDirectory(request.directory);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

} // namespace qel
