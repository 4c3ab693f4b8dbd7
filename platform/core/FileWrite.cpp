#include "platform/core/FileWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace qel {

namespace {

constexpr int TemporaryNameTries = 100;
constexpr mode_t NewFileMode = 0666; // narrowed by the user's umask, as for any new file
// A temporary file's name: "." + the target's name + "." + eight hexadecimal digits + ".tmp".
constexpr qsizetype TemporaryRandomDigits = 8;
constexpr QByteArrayView TemporaryEnd(".tmp");
constexpr qsizetype TemporaryAddedBytes = 1 + 1 + TemporaryRandomDigits + 4;
constexpr long UsualNameMax = 255;
// A temporary file of ours left behind by a save that never ended (the program was killed or crashed) is removed
// when its folder is next saved to; a younger one may still belong to a save under way.
constexpr std::int64_t LeftoverAgeSeconds = 10 * 60;

struct Fault
{
    FileWriteStep step;
    int errnoValue;
};

thread_local std::optional<Fault> g_fault;

// true when the step goes on; false with errno set when the system, or an injected fault, refused it
bool allowed(FileWriteStep step)
{
    if (g_fault && g_fault->step == step) {
        errno = g_fault->errnoValue;
        return false;
    }
    return true;
}

long numberOf(int errnoValue)
{
    switch (errnoValue) {
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
    case EBUSY:
        return ErrorNumber::PathFileAccess;
    case ENOSPC:
    case EDQUOT:
        return ErrorNumber::DiskFull;
    case ENOENT:
        return ErrorNumber::FileNotFound;
    case ENOTDIR:
    case ELOOP:
        return ErrorNumber::PathNotFound;
    case EISDIR:
    case EEXIST:
        return ErrorNumber::FileAlreadyExists;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ:
        return ErrorNumber::BadFileName;
    case EMFILE:
    case ENFILE:
        return ErrorNumber::TooManyFiles;
    case ENOMEDIUM:
    case ENXIO:
    case ENODEV:
        return ErrorNumber::DiskNotReady;
    case ENOMEM:
        return ErrorNumber::OutOfMemory;
    default:
        // EIO and whatever else the device answers
        return ErrorNumber::DeviceIO;
    }
}

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

// Writes all bytes, going on after short writes and interruptions.
bool writeAll(int fd, QByteArrayView bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        if (!allowed(FileWriteStep::Write))
            return false;
        const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

long nameMaxOf(const QByteArray &folder)
{
    const long limit = ::pathconf(folder.constData(), _PC_NAME_MAX);
    return limit > 0 ? limit : UsualNameMax;
}

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// True for a name of our temporary files.
bool isTemporaryName(QByteArrayView name)
{
    if (name.size() <= TemporaryAddedBytes || !name.startsWith('.') || !name.endsWith(TemporaryEnd))
        return false;
    const QByteArrayView random = name.sliced(name.size() - TemporaryEnd.size() - TemporaryRandomDigits,
                                              TemporaryRandomDigits);
    return name.at(name.size() - TemporaryEnd.size() - TemporaryRandomDigits - 1) == '.'
        && std::all_of(random.begin(), random.end(), isHexDigit);
}

// The name is cut short, at a character's start, where the whole would be longer than the folder allows, so that
// every name that can be saved can be saved.
QByteArray temporaryNameOf(QByteArray name, long nameMax, quint32 random)
{
    const qsizetype room = std::max<qsizetype>(nameMax - TemporaryAddedBytes, 1);
    if (name.size() > room) {
        qsizetype cut = room;
        while (cut > 1 && (static_cast<unsigned char>(name.at(cut)) & 0xC0) == 0x80)
            --cut;
        name.truncate(cut);
    }
    return '.' + name + '.' + QByteArray::number(random, 16).rightJustified(TemporaryRandomDigits, '0')
        + TemporaryEnd.toByteArray();
}

// Removes temporary files of ours that a save which never ended left in the folder: only regular files of the
// user's own, named as ours and untouched for a while.
void removeLeftovers(const QByteArray &folder)
{
    DIR *entries = ::opendir(folder.constData());
    if (!entries)
        return;
    const std::int64_t now = std::time(nullptr);
    while (const dirent *entry = ::readdir(entries)) {
        if (!isTemporaryName(QByteArrayView(entry->d_name)))
            continue;
        const QByteArray path = folder + '/' + entry->d_name;
        struct stat status {};
        if (::lstat(path.constData(), &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::geteuid()
            && now - status.st_mtime > LeftoverAgeSeconds)
            ::unlink(path.constData());
    }
    ::closedir(entries);
}

// A new, empty file beside the target, opened for writing; its name is returned in temporary.
int createTemporary(const QString &target, QByteArray *temporary)
{
    const QFileInfo info(target);
    const QByteArray folder = encoded(info.absolutePath());
    const long nameMax = nameMaxOf(folder);
    for (int attempt = 0; attempt < TemporaryNameTries; ++attempt) {
        *temporary = folder + '/'
            + temporaryNameOf(encoded(info.fileName()), nameMax, QRandomGenerator::global()->generate());
        if (!allowed(FileWriteStep::Create))
            return -1;
        const int fd = ::open(temporary->constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, NewFileMode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

} // namespace

VbError errorFromErrno(int errnoValue)
{
    return {numberOf(errnoValue), QString::fromLocal8Bit(std::strerror(errnoValue)), errnoValue};
}

Status replaceFile(const QString &path, const QByteArray &bytes)
{
    return replaceFile(path, {QByteArrayView(bytes)});
}

Status replaceFile(const QString &path, std::initializer_list<QByteArrayView> parts)
{
    return replaceFile(path, [parts](const FileWriter &write) {
        return std::all_of(parts.begin(), parts.end(), [&write](QByteArrayView part) { return write(part); });
    });
}

Status replaceFile(const QString &path, const std::function<bool(const FileWriter &write)> &produce)
{
    QString target = QFileInfo(path).absoluteFilePath();
    // a link keeps pointing at the file it names; that file gets the new content
    const QFileInfo link(target);
    if (link.isSymLink() && link.exists())
        target = link.canonicalFilePath();
    const QFileInfo info(target);
    if (!info.absoluteDir().exists())
        return VbError {ErrorNumber::PathNotFound, QString::fromLocal8Bit(std::strerror(ENOENT)), ENOENT};
    if (info.isDir())
        return errorFromErrno(EISDIR);

    struct stat existing {};
    const bool replacing = ::stat(encoded(target).constData(), &existing) == 0;
    // a read-only file is not replaced, whoever runs the program
    if (replacing && ::access(encoded(target).constData(), W_OK) != 0)
        return errorFromErrno(errno);
    if (replacing && (existing.st_mode & S_IWUSR) == 0)
        return errorFromErrno(EACCES);

    QByteArray temporary;
    const int fd = createTemporary(target, &temporary);
    if (fd < 0)
        return errorFromErrno(errno);

    const auto fail = [&](bool open) -> Status {
        const int saved = errno;
        if (open)
            ::close(fd);
        ::unlink(temporary.constData());
        return errorFromErrno(saved);
    };
    if (replacing) {
        // the file keeps its permissions and, where the system lets us, its owner
        ::fchmod(fd, existing.st_mode & 07777);
        [[maybe_unused]] const int owned = ::fchown(fd, existing.st_uid, existing.st_gid);
    }
    int writeErrno = 0;
    const bool written = produce([fd, &writeErrno](QByteArrayView part) {
        if (writeAll(fd, part))
            return true;
        writeErrno = errno;
        return false;
    });
    if (!written) {
        // what the content's maker did after the failed write does not hide why it failed
        errno = writeErrno != 0 ? writeErrno : EIO;
        return fail(true);
    }
    if (!allowed(FileWriteStep::Flush) || ::fsync(fd) != 0)
        return fail(true);
    if (::close(fd) != 0)
        return fail(false);
    if (!allowed(FileWriteStep::Replace) || ::rename(temporary.constData(), encoded(target).constData()) != 0)
        return fail(false);
    removeLeftovers(encoded(info.absolutePath()));
    return std::nullopt;
}

FileWriteFault::FileWriteFault(FileWriteStep step, int errnoValue)
{
    g_fault = Fault {step, errnoValue};
}

FileWriteFault::~FileWriteFault()
{
    g_fault.reset();
}

} // namespace qel
