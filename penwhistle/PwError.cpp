/*
 * Turns runtime error numbers, errno values, platform-layer errors and Qt file errors into PwError
 * values. makeError is the common builder, and every converter here ends in it, directly or
 * through pwErrorOf. A number that describeError does not know gets an empty description, unless
 * the caller fills one in, as pwErrorOf does from the layer's own text.
 */
#include "penwhistle/PwError.h"

#include "platform/core/FileWrite.h"

namespace penwhistle {

QString describeError(long number)
{
    // Numbers outside this list, including 0, get an empty string; pwErrorOf tests for that
    // emptiness to fall back to the layer's description.
    switch (number) {
    case PwErrorNumber::OutOfMemory:
        return QStringLiteral("Out of memory");
    case PwErrorNumber::TypeMismatch:
        return QStringLiteral("Type mismatch");
    case PwErrorNumber::FileNotFound:
        return QStringLiteral("File not found");
    case PwErrorNumber::DeviceIO:
        return QStringLiteral("Device I/O error");
    case PwErrorNumber::DiskFull:
        return QStringLiteral("Disk full");
    case PwErrorNumber::PermissionDenied:
        return QStringLiteral("Permission denied");
    case PwErrorNumber::DiskNotReady:
        return QStringLiteral("Disk not ready");
    case PwErrorNumber::DiskMedia:
        return QStringLiteral("Disk-media error");
    case PwErrorNumber::PathFileAccess:
        return QStringLiteral("Path/File access error");
    case PwErrorNumber::PathNotFound:
        return QStringLiteral("Path not found");
    case PwErrorNumber::InvalidFileFormat:
        return QStringLiteral("Invalid file format");
    case PwErrorNumber::InvalidPropertyValue:
        return QStringLiteral("Invalid property value");
    case PwErrorNumber::PrinterError:
        return QStringLiteral("Printer error");
    default:
        return QString();
    }
}

PwError makeError(long number, long lastDllError)
{
    // Only number, description and system code are set; the source keeps the struct's default.
    PwError error;
    error.number = number;
    error.description = describeError(number);
    error.lastDllError = lastDllError;
    return error;
}

PwError errorFromErrno(int errnoValue)
{
    // The errno-to-number mapping is left to the platform layer, and its result then gets its
    // description by pwErrorOf's rule.
    return pwErrorOf(qel::errorFromErrno(errnoValue));
}

PwError pwErrorOf(const qel::VbError &error)
{
    PwError converted = makeError(error.number, error.systemError);
    if (converted.description.isEmpty())
        converted.description = error.description;
    return converted;
}

PwError errorFromFile(QFileDevice::FileError error, int errnoValue)
{
    // A nonzero saved errno wins over Qt's file error, even when that error is NoError.
    if (errnoValue != 0)
        return errorFromErrno(errnoValue);
    switch (error) {
    case QFileDevice::NoError:
        // Number 0 makes the result false under operator bool, and the empty braces leave the
        // source empty rather than the default.
        return PwError {0, {}, {}, 0};
    case QFileDevice::ReadError:
    case QFileDevice::WriteError:
        return makeError(PwErrorNumber::DeviceIO);
    case QFileDevice::ResourceError:
        return makeError(PwErrorNumber::DiskFull);
    default:
        // Every other Qt file error, such as OpenError or PermissionsError, becomes the general
        // path/file access error.
        return makeError(PwErrorNumber::PathFileAccess);
    }
}

} // namespace penwhistle
