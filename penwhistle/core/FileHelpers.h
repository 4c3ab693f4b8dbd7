#pragma once

#include "platform/core/VbError.h"

#include <QString>
#include <QStringList>
#include <cstdint>

class QLineEdit;
class QWidget;

namespace qel {
class FileDialogService;
}

namespace penwhistle {

// The line end of the program's own text files (settings, log).
inline const QString Crlf = QStringLiteral("\r\n");

// Flags of the open and save dialogs as callers pass them.
namespace OpenFileFlag {
constexpr std::uint32_t OverwritePrompt = 0x2;
constexpr std::uint32_t AllowMultiSelect = 0x200;
constexpr std::uint32_t FileMustExist = 0x1000;
} // namespace OpenFileFlag

// The whole file as text (UTF-8, else Windows-1252). A missing file gives "" and is not created.
qel::Result<QString> ReadWholeFile(const QString &path);
// The file's bytes; a missing file is an error.
qel::Result<QByteArray> ReadFileBytes(const QString &path);

// True for a regular, not hidden file whose name matches the path's title without regard to case.
bool FileExists(const QString &path);
// The path of that file as the folder spells it ("bold.gif" found as "BOLD.GIF"); "" when there is none.
QString ExistingFileNoCase(const QString &path);

// The part after the last "/"; for an empty path "untitled", or "untitled N" when the counter is not 1.
QString GetFileTitle(const QString &path, int untitledCount);

// A size as text: "1023 bytes", "2 KB", "1.5 MB", "1.2 GB"; sizes of 2 GB and more with two decimals. With
// detail the KB, MB and GB forms add " (1,024 bytes)".
QString FormatByteSize(qint64 bytes, bool detail);

// Up adds the step to the box's number, Down subtracts it; a box without a number becomes "0".
void StepTextBox(QLineEdit *box, int keyCode, double step);

// "Desc" NUL "pat1;pat2" NUL ... -> {"Desc (pat1 pat2)", ...}.
QStringList toQtNameFilters(const QString &nulFilter);
// The dialog's result as callers split it: one path + NUL; several files: folder + NUL + each name + NUL.
QString joinDialogResult(const QStringList &paths);

// The open (open true) or save dialog; "" when it was cancelled.
QString ShowFileDialog(qel::FileDialogService &dialogs, bool open, const QString &defaultExtension, QWidget *owner,
    const QString &filter, const QString &title, std::uint32_t flags);

} // namespace penwhistle
