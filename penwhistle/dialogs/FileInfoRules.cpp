/*
 * Rules behind a file information window: naming a file's kind from its extension, cleaning a
 * typed name, captions for folders and dates, and the file operations the window runs. Attributes
 * map to Linux terms: read-only is missing write permission and hidden is a leading dot, so hiding
 * a file renames it. The operations report failure as a qel::VbError, made where possible from the
 * failed Qt call's error and errno, which is reset just before that call. A copy goes through
 * QSaveFile so an existing target is replaced whole, and a move is a copy whose size is checked
 * before the source is deleted.
 */
#include "penwhistle/dialogs/FileInfoRules.h"

#include "penwhistle/core/DocumentHelpers.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QSet>
#include <cerrno>
#include <filesystem>

namespace penwhistle {

namespace {

// Longer extensions are cut by formatLabelText to "AB.YZ", which is five characters.
constexpr int FormatLabelMaximum = 6;
constexpr int FolderCaptionMaximum = 30;
// 65536 bytes read and written per pass of copyFile.
constexpr qint64 CopyChunk = 1 << 16;
constexpr QChar NoBreakSpace(0x00A0);

// Lower-case entries, matched against the lower-cased extension; a match names the kind "<EXT>
// image".
const QSet<QString> &imageExtensions()
{
    static const QSet<QString> extensions {QStringLiteral("jpg"), QStringLiteral("jpe"), QStringLiteral("jpeg"),
        QStringLiteral("jfif"), QStringLiteral("bmp"), QStringLiteral("dib"), QStringLiteral("rle"),
        QStringLiteral("ico"), QStringLiteral("cur"), QStringLiteral("png"), QStringLiteral("tga"),
        QStringLiteral("tpic"), QStringLiteral("pntg"), QStringLiteral("tif"), QStringLiteral("tiff"),
        QStringLiteral("gif"), QStringLiteral("pict"), QStringLiteral("pct"), QStringLiteral("pxr"),
        QStringLiteral("ai"), QStringLiteral("rgb")};
    return extensions;
}

// Returns an empty string for an extension missing from the table, which fileKindOf takes as
// "unknown kind".
QString namedKind(const QString &extension)
{
    static const std::pair<const char *, const char *> kinds[] = {
        {"txt", "Plain text file"},
        {"text", "Plain text file"},
        {"wmf", "Windows Metafile"},
        {"emf", "Windows Metafile"},
        {"rtf", "Rich Text Format"},
        {"wps", "Microsoft Works document"},
        {"wri", "Microsoft Windows Write file"},
        {"doc", "Microsoft Word Document"},
        {"docx", "Office Open XML"},
        {"pdf", "Portable Document Format"},
        {"exe", "Windows Executable File"},
        {"prf", "Preferences File"},
        {"plist", "Preferences File"},
        {"csv", "Comma Separated Values"},
        {"rtfd", "Rich Text Format Directory"},
    };
    for (const auto &[name, kind] : kinds) {
        if (extension == QLatin1String(name))
            return QString::fromLatin1(kind);
    }
    return QString();
}

// The part after the last "/", or the whole path when it has none.
QString titleOf(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? path : path.mid(slash + 1);
}

// A failed file call as the program's error; never number 0, so the report is never swallowed.
qel::VbError fileFailure(QFileDevice::FileError error, int errnoValue)
{
    qel::VbError failure = qel::errorFromFile(error, errnoValue);
    if (failure.number == 0)
        failure = qel::makeError(qel::ErrorNumber::PathFileAccess);
    return failure;
}

qel::VbError alreadyExists()
{
    // The description is filled in when the error table gives none, so the dialog never shows an
    // empty message.
    qel::VbError error = qel::makeError(qel::ErrorNumber::FileAlreadyExists);
    if (error.description.isEmpty())
        error.description = QStringLiteral("File already exists");
    return error;
}

// Both paths are resolved to the same file on disk; when either does not exist, equivalent reports
// an error and the answer is false.
bool sameFile(const QString &a, const QString &b)
{
    std::error_code failed;
    const bool same = std::filesystem::equivalent(std::filesystem::path(QFile::encodeName(a).toStdString()),
        std::filesystem::path(QFile::encodeName(b).toStdString()), failed);
    return !failed && same;
}

// The permission bits as stored: Qt's "user" flags describe this process's access, not the file's mode.
QFile::Permissions storedPermissions(QFile::Permissions permissions)
{
    return permissions & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
}

// A dangling symbolic link does not "exist" to QFileInfo but still occupies the name, so it counts
// as something there.
bool anythingAt(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

} // namespace

// "notes.TXT" gives extension "TXT", looked up as "txt": {"TXT", "Plain text file"}; "a.tar.gz"
// gives {"GZ", "GZ file (unknown kind)"}; ".bashrc" and "README" have no extension and are generic
// files.
FileKind fileKindOf(const QString &name)
{
    const QString title = titleOf(name);
    const qsizetype point = title.lastIndexOf(u'.');
    const QString extension = (title.startsWith(u'.') || point < 0) ? QString() : title.mid(point + 1);
    if (extension.isEmpty())
        return {QString(), QStringLiteral("Generic file")};
    const QString lower = extension.toLower();
    const QString capitals = extension.toUpper();
    QString kind;
    if (imageExtensions().contains(lower))
        kind = capitals + QStringLiteral(" image");
    else if (const QString named = namedKind(lower); !named.isEmpty())
        kind = named;
    else
        kind = capitals + QStringLiteral(" file (unknown kind)");
    return {formatLabelText(capitals), kind};
}

// "PLIST" (five letters) stays whole; "MARKDOWN" (eight) becomes "MA" + "." + "WN" = "MA.WN".
QString formatLabelText(const QString &extension)
{
    if (extension.size() <= FormatLabelMaximum)
        return extension;
    return extension.left(2) + u'.' + extension.right(2);
}

// Characters below 32 and 127 are dropped along with the listed ones: "a:b?.txt" becomes "ab.txt".
// An all-forbidden input gives an empty string.
QString cleanTypedFileName(const QString &typed)
{
    static const QString forbidden = QStringLiteral("\\/?:*<>|\"");
    QString clean;
    clean.reserve(typed.size());
    for (const QChar c : typed) {
        if (c.unicode() >= 32 && c.unicode() != 127 && !forbidden.contains(c))
            clean += c;
    }
    return clean;
}

// "/a/b/c" gives "/a/b", "/c" gives "/", and a bare name with no slash gives an empty string.
QString folderOf(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0)
        return QString();
    return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

QString folderCaption(const QString &folder)
{
    QString caption = folder;
    caption.replace(u' ', NoBreakSpace);
    // ShortenText runs after the replacement, so the shortened text still has no breakable blanks.
    return ShortenText(caption, FolderCaptionMaximum);
}

QString longDateText(const QDateTime &when)
{
    // The format names the fields; the system locale supplies the day and month words and the
    // AM/PM marks.
    return QLocale::system().toString(when, QStringLiteral("dddd, MMMM d, yyyy h:mm AP"));
}

QString shortDateText(const QDateTime &when)
{
    return QLocale::system().toString(when, QStringLiteral("MMMM d, yyyy h:mm AP"));
}

// Only ReadOnly and Hidden can be set; a missing file is FileNotFound rather than zero bits.
qel::Result<int> readFileAttributes(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return qel::makeError(qel::ErrorNumber::FileNotFound);
    int bits = 0;
    if (IsReadOnlyFile(path))
        bits |= FileAttribute::ReadOnly;
    if (info.fileName().startsWith(u'.'))
        bits |= FileAttribute::Hidden;
    return bits;
}

qel::Status setFileReadOnly(const QString &path, bool readOnly)
{
    const QFileInfo info(path);
    if (!info.exists())
        return qel::makeError(qel::ErrorNumber::FileNotFound);
    constexpr QFile::Permissions anyWrite
        = QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther;
    // The user flags are stripped first so setPermissions gets only the file's own mode bits.
    QFile::Permissions permissions = storedPermissions(info.permissions());
    if (readOnly)
        permissions &= ~anyWrite;
    else
        permissions |= QFile::WriteOwner;
    // Cleared so the errno read after a failure belongs to this call and not to an earlier one.
    errno = 0;
    QFile file(path);
    if (!file.setPermissions(permissions))
        return fileFailure(file.error(), errno);
    // a file this user may not change keeps its state; say so instead of pretending it changed
    if (IsReadOnlyFile(path) != readOnly)
        return qel::makeError(qel::ErrorNumber::PermissionDenied);
    return std::nullopt;
}

// "/home/u/.notes" shown becomes "/home/u/notes"; every leading dot goes, so "..x" becomes "x". A
// name made only of dots would be left empty and is refused.
qel::Result<QString> setFileHidden(const QString &path, bool hidden)
{
    if (!QFileInfo::exists(path))
        return qel::makeError(qel::ErrorNumber::FileNotFound);
    const QString title = titleOf(path);
    QString newTitle = title;
    if (hidden && !title.startsWith(u'.'))
        newTitle = u'.' + title;
    else if (!hidden)
        while (newTitle.startsWith(u'.'))
            newTitle.remove(0, 1);
    // Already in the wanted state: no rename, and the path comes back unchanged.
    if (newTitle == title)
        return path;
    if (newTitle.isEmpty())
        return qel::makeError(qel::ErrorNumber::PathFileAccess);
    const QString folder = folderOf(path);
    const QString newPath
        = folder.isEmpty() ? newTitle : (folder == QLatin1String("/") ? folder : folder + u'/') + newTitle;
    // A Status that holds a value is an error; it is passed on and the old path stays in force.
    if (qel::Status renamed = renameFile(path, newPath))
        return *renamed;
    return newPath;
}

qel::Status renameFile(const QString &from, const QString &to)
{
    // Renaming a file to its own path succeeds without touching the disk.
    if (from == to)
        return std::nullopt;
    if (!QFileInfo::exists(from))
        return qel::makeError(qel::ErrorNumber::FileNotFound);
    // Checked first so a name already in use gives error 58 instead of the platform's own failure.
    if (anythingAt(to))
        return alreadyExists();
    errno = 0;
    QFile file(from);
    // QFile::rename never replaces an existing file, so a file made meanwhile is safe as well
    if (!file.rename(to))
        return anythingAt(to) ? alreadyExists() : fileFailure(file.error(), errno);
    return std::nullopt;
}

// A missing source or a directory is FileNotFound; a directory target or the source itself as
// target is refused before anything opens.
qel::Status copyFile(const QString &from, const QString &to)
{
    const QFileInfo source(from);
    if (!source.exists() || source.isDir())
        return qel::makeError(qel::ErrorNumber::FileNotFound);
    const QFileInfo target(to);
    if (target.exists() && (target.isDir() || sameFile(from, to)))
        return qel::makeError(qel::ErrorNumber::PathFileAccess);

    QFile in(from);
    errno = 0;
    if (!in.open(QIODevice::ReadOnly))
        return fileFailure(in.error(), errno);
    // written beside the target and renamed into place, so a failed copy leaves an existing target as it was
    QSaveFile out(to);
    errno = 0;
    if (!out.open(QIODevice::WriteOnly))
        return fileFailure(out.error(), errno);
    // An empty read with no error ends the loop through atEnd; an error drops the temporary file
    // so the target is untouched.
    while (!in.atEnd()) {
        errno = 0;
        const QByteArray chunk = in.read(CopyChunk);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError) {
            out.cancelWriting();
            return fileFailure(in.error(), errno);
        }
        if (out.write(chunk) != chunk.size()) {
            // The error is taken before cancelWriting so it reports the failed write.
            const qel::VbError failure = fileFailure(out.error(), errno);
            out.cancelWriting();
            return failure;
        }
    }
    errno = 0;
    // commit moves the finished temporary file over the target; before this point the target is as
    // it was.
    if (!out.commit())
        return fileFailure(out.error(), errno);

    // The file is opened only to set the modification time, and permissions follow. Failures of
    // either are ignored, since the data is already in place.
    QFile copy(to);
    if (copy.open(QIODevice::ReadWrite)) {
        copy.setFileTime(source.lastModified(), QFileDevice::FileModificationTime);
        copy.close();
    }
    copy.setPermissions(storedPermissions(source.permissions()));
    return std::nullopt;
}

// The size is read before copying. A copy of a different size returns DeviceIO and leaves the
// source in place, and so does any copy failure.
qel::Status moveFile(const QString &from, const QString &to)
{
    const qint64 size = QFileInfo(from).size();
    if (qel::Status copied = copyFile(from, to))
        return copied;
    if (QFileInfo(to).size() != size)
        return qel::makeError(qel::ErrorNumber::DeviceIO);
    return deleteFile(from);
}

// A dangling link may be deleted; a directory is refused as a path error.
qel::Status deleteFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return qel::makeError(qel::ErrorNumber::FileNotFound);
    if (info.isDir())
        return qel::makeError(qel::ErrorNumber::PathFileAccess);
    errno = 0;
    QFile file(path);
    if (!file.remove())
        return fileFailure(file.error(), errno);
    return std::nullopt;
}

} // namespace penwhistle
