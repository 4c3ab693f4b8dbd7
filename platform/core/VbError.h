#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <variant>

namespace qel {

// A failure as the programs report it: a Windows-style error number, its description and the system's own
// error code behind it (0 when there is none).
struct VbError
{
    long number = 0;
    QString description;
    long systemError = 0;

    bool operator==(const VbError &) const = default;
};

namespace ErrorNumber {
constexpr long OutOfMemory = 7;
constexpr long BadFileName = 52;
constexpr long FileNotFound = 53;
constexpr long FileAlreadyOpen = 55;
constexpr long DeviceIO = 57;
constexpr long FileAlreadyExists = 58;
constexpr long DiskFull = 61;
constexpr long TooManyFiles = 67;
constexpr long PermissionDenied = 70;
constexpr long DiskNotReady = 71;
constexpr long PathFileAccess = 75;
constexpr long PathNotFound = 76;
constexpr long DatabaseError = 3000;
} // namespace ErrorNumber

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

// The result of a step that yields nothing but can fail.
using Status = std::optional<VbError>;

} // namespace qel
