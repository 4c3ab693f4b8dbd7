#pragma once

#include <QFileDevice>
#include <QString>
#include <optional>
#include <utility>
#include <variant>

namespace qel {

// A failure as the programs report it: a Windows-style error number, its description, the system's own error
// code behind it (0 when there is none) and where it arose (empty: the program that reports it).
struct VbError
{
    long number = 0;
    QString description;
    long systemError = 0;
    QString source {};

    bool operator==(const VbError &) const = default;
};

// The one table of error numbers.
namespace ErrorNumber {
constexpr long InvalidProcedureCall = 5;
constexpr long OutOfMemory = 7;
constexpr long SubscriptOutOfRange = 9;
constexpr long TypeMismatch = 13;
constexpr long BadFileName = 52;
constexpr long FileNotFound = 53;
constexpr long FileAlreadyOpen = 55;
constexpr long DeviceIO = 57;
constexpr long FileAlreadyExists = 58;
constexpr long DiskFull = 61;
constexpr long TooManyFiles = 67;
constexpr long PermissionDenied = 70;
constexpr long DiskNotReady = 71;
constexpr long DiskMedia = 72;
constexpr long PathFileAccess = 75;
constexpr long PathNotFound = 76;
constexpr long ObjectVariableNotSet = 91;
constexpr long InvalidFileFormat = 321;
constexpr long InvalidPropertyValue = 380;
constexpr long InvalidPicture = 481;
constexpr long PrinterError = 482;
constexpr long DatabaseError = 3000;
} // namespace ErrorNumber

// The runtime's description of an error number; "" for numbers it has none for.
QString describeError(long number);
// An error of the number with the runtime's description.
VbError makeError(long number, long systemError = 0);
// The runtime's description where it has one for the error's number, else the error's own.
QString runtimeDescription(const VbError &error);
// A failed file operation: the saved errno when there is one (as errorFromErrno maps it), else Qt's file error;
// number 0 for QFileDevice::NoError without an errno.
VbError errorFromFile(QFileDevice::FileError error, int errnoValue);

// A value or the error that kept it from being made.
template<typename T>
class [[nodiscard]] Result
{
public:
    Result(T value)
        : m_data(std::move(value))
    {
    }
    Result(VbError error)
        : m_data(std::move(error))
    {
    }

    bool ok() const { return std::holds_alternative<T>(m_data); }
    explicit operator bool() const { return ok(); }

    T &value() { return std::get<T>(m_data); }
    const T &value() const { return std::get<T>(m_data); }
    T &operator*() { return value(); }
    const T &operator*() const { return value(); }
    T *operator->() { return &value(); }
    const T *operator->() const { return &value(); }

    const VbError &error() const { return std::get<VbError>(m_data); }

private:
    std::variant<T, VbError> m_data;
};

// The result of a step that yields nothing but can fail: empty on success. A caller that drops it is warned.
class [[nodiscard]] Status : public std::optional<VbError>
{
public:
    using std::optional<VbError>::optional;
    Status(std::optional<VbError> status)
        : std::optional<VbError>(std::move(status))
    {
    }
};

} // namespace qel
