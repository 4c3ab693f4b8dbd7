#include "platform/core/FileWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace qel {

namespace {

constexpr int TemporaryNameTries = 100;
constexpr mode_t NewFileMode = 0666; // narrowed by the user's umask, as for any new file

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

// A new, empty file beside the target, opened for writing; its name is returned in temporary.
int createTemporary(const QString &target, QByteArray *temporary)
{
    const QFileInfo info(target);
    for (int attempt = 0; attempt < TemporaryNameTries; ++attempt) {
        const QString name = info.absolutePath() + QStringLiteral("/.") + info.fileName()
            + QStringLiteral(".%1.tmp").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        *temporary = encoded(name);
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
    for (const QByteArrayView part : parts) {
        if (!writeAll(fd, part))
            return fail(true);
    }
    if (!allowed(FileWriteStep::Flush) || ::fsync(fd) != 0)
        return fail(true);
    if (::close(fd) != 0)
        return fail(false);
    if (!allowed(FileWriteStep::Replace) || ::rename(temporary.constData(), encoded(target).constData()) != 0)
        return fail(false);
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
