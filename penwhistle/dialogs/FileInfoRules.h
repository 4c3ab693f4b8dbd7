#pragma once

#include "platform/core/VbError.h"

#include <QDateTime>
#include <QString>

namespace penwhistle {

// The five attribute boxes of the file information window and their bits.
namespace FileAttribute {
constexpr int ReadOnly = 0x1;
constexpr int Hidden = 0x2;
constexpr int System = 0x4;
constexpr int Archive = 0x20;
constexpr int Temporary = 0x100;
// What a Linux file can carry: read-only is a file without write permission, hidden a name that begins with
// ".". System, archive and temporary files do not exist here.
constexpr int Supported = ReadOnly | Hidden;
} // namespace FileAttribute

// What the page picture and the kind label show for a file name: the extension in capitals (shortened to
// "AB.YZ" from seven letters on) and the kind of file.
struct FileKind
{
    QString format;
    QString kind;

    bool operator==(const FileKind &) const = default;
};

// The kind of a file by the extension of its name (a path's last part counts).
FileKind fileKindOf(const QString &name);
// The extension as the page picture shows it: up to six letters in full, longer ones as first two "." last two.
QString formatLabelText(const QString &extension);

// A typed file name without the characters no file name may hold here or on the desktops it travels to
// (\ / ? : * < > | " and control characters), so a rename stays in its folder.
QString cleanTypedFileName(const QString &typed);

// The folder of a path, "/" for a file at the root.
QString folderOf(const QString &path);
// The folder as the location label shows it: blanks become no-break spaces so the label never wraps, then the
// text is shortened to about 30 characters in the middle.
QString folderCaption(const QString &folder);

// "Tuesday, March 5, 2024 2:07 PM" and "March 5, 2024 2:07 PM" in the system's language.
QString longDateText(const QDateTime &when);
QString shortDateText(const QDateTime &when);

// The supported attribute bits of an existing file.
qel::Result<int> readFileAttributes(const QString &path);
// Takes every write permission away (read-only), or gives the owner write permission back.
qel::Status setFileReadOnly(const QString &path, bool readOnly);
// Hides a file by putting "." before its name, or shows it by taking the leading points away; the new path.
// Refuses when a file of the new name exists.
qel::Result<QString> setFileHidden(const QString &path, bool hidden);

// Renames a file; never replaces an existing file (error 58).
qel::Status renameFile(const QString &from, const QString &to);
// Copies a file with its permissions and modification time. An existing target that the user chose to
// replace is replaced whole or not at all; a copy of a file onto itself is refused.
qel::Status copyFile(const QString &from, const QString &to);
// Copies, checks the copy, and only then deletes the source.
qel::Status moveFile(const QString &from, const QString &to);
qel::Status deleteFile(const QString &path);

} // namespace penwhistle
