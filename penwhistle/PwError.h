#pragma once

#include "platform/core/VbError.h"

#include <QFileDevice>
#include <QString>

namespace penwhistle {

// A failure being reported: its number, description, where it arose and the system error code saved with it.
struct PwError
{
    long number = 0;
    QString description;
    QString source = QStringLiteral("Penwhistle");
    long lastDllError = 0;

    bool operator==(const PwError &) const = default;
    explicit operator bool() const { return number != 0; }
};

namespace PwErrorNumber {
constexpr long OutOfMemory = 7;
constexpr long TypeMismatch = 13;
constexpr long FileNotFound = 53;
constexpr long DeviceIO = 57;
constexpr long DiskFull = 61;
constexpr long PermissionDenied = 70;
constexpr long DiskNotReady = 71;
constexpr long DiskMedia = 72;
constexpr long PathFileAccess = 75;
constexpr long PathNotFound = 76;
constexpr long InvalidFileFormat = 321;
constexpr long InvalidPropertyValue = 380;
constexpr long PrinterError = 482;
} // namespace PwErrorNumber

// The runtime's description of an error number ("" for numbers it has none for).
QString describeError(long number);
PwError makeError(long number, long lastDllError = 0);
// An errno value as the program's error.
PwError errorFromErrno(int errnoValue);
// A platform layer's failure as the program's error: the runtime's description where it has one, else the
// layer's, and the system's error code.
PwError pwErrorOf(const qel::VbError &error);
// A failed file operation: the saved errno when there is one, else Qt's file error.
PwError errorFromFile(QFileDevice::FileError error, int errnoValue);

} // namespace penwhistle

#include <optional>
#include <variant>

namespace penwhistle {

// A value, or the error that kept it from being made.
template <typename T> class [[nodiscard]] PwResult
{
public:
    PwResult(T value)
        : m_data(std::move(value))
    {
    }
    PwResult(PwError error)
        : m_data(std::move(error))
    {
    }

    bool ok() const { return std::holds_alternative<T>(m_data); }
    explicit operator bool() const { return ok(); }
    const T &value() const { return std::get<T>(m_data); }
    const T &operator*() const { return value(); }
    const PwError &error() const { return std::get<PwError>(m_data); }

private:
    std::variant<T, PwError> m_data;
};

// The result of a step that yields nothing but can fail.
using PwStatus = std::optional<PwError>;

} // namespace penwhistle
