/*
 * Gives error numbers their runtime descriptions and builds VbError values from those numbers or
 * from a failed Qt file operation. describeError is the single table of texts that makeError and
 * runtimeDescription read. errorFromFile prefers the errno mapping, whose description is the
 * system's own text.
 */
#include "platform/core/VbError.h"

#include "platform/core/FileWrite.h"

namespace qel {

QString describeError(long number)
{
    switch (number) {
    case ErrorNumber::OutOfMemory:
        return QStringLiteral("Out of memory");
    case ErrorNumber::TypeMismatch:
        return QStringLiteral("Type mismatch");
    case ErrorNumber::FileNotFound:
        return QStringLiteral("File not found");
    case ErrorNumber::DeviceIO:
        return QStringLiteral("Device I/O error");
    case ErrorNumber::DiskFull:
        return QStringLiteral("Disk full");
    case ErrorNumber::PermissionDenied:
        return QStringLiteral("Permission denied");
    case ErrorNumber::DiskNotReady:
        return QStringLiteral("Disk not ready");
    case ErrorNumber::DiskMedia:
        return QStringLiteral("Disk-media error");
    case ErrorNumber::PathFileAccess:
        return QStringLiteral("Path/File access error");
    case ErrorNumber::PathNotFound:
        return QStringLiteral("Path not found");
    case ErrorNumber::InvalidFileFormat:
        return QStringLiteral("Invalid file format");
    case ErrorNumber::InvalidPropertyValue:
        return QStringLiteral("Invalid property value");
    case ErrorNumber::InvalidPicture:
        return QStringLiteral("Invalid picture");
    case ErrorNumber::PrinterError:
        return QStringLiteral("Printer error");
    default:
        // Numbers with no text here, such as 52 or 58, get an empty description, which
        // runtimeDescription treats as having none.
        return QString();
    }
}

VbError makeError(long number, long systemError)
{
    return {number, describeError(number), systemError, {}};
}

QString runtimeDescription(const VbError &error)
{
    const QString described = describeError(error.number);
    // An error from errorFromErrno with number 75 therefore shows the runtime's text, while one
    // with number 52 keeps the system's.
    return described.isEmpty() ? error.description : described;
}

VbError errorFromFile(QFileDevice::FileError error, int errnoValue)
{
    // A nonzero errno takes precedence over Qt's error code, whatever that code is.
    if (errnoValue != 0)
        return errorFromErrno(errnoValue);
    switch (error) {
    case QFileDevice::NoError:
        // Number 0 with an empty description and source.
        return {};
    case QFileDevice::ReadError:
    case QFileDevice::WriteError:
        return makeError(ErrorNumber::DeviceIO);
    case QFileDevice::ResourceError:
        return makeError(ErrorNumber::DiskFull);
    default:
        return makeError(ErrorNumber::PathFileAccess);
    }
}

} // namespace qel
