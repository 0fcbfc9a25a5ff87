/*
 * Carries either a value or an Error. Result<T> keeps the value in an optional, so ok() is true
 * exactly when it was built from a value, and error() is meaningful only otherwise. Result<void>,
 * aliased as Status, keeps a flag that starts true, so a default-constructed Status means success.
 */
#pragma once
// Errors are values in core: a code and a message the windows can show as they are.
#include <optional>
#include <string>
#include <utility>

namespace glow {

enum class ErrorCode {
    None = 0,
    InvalidInput,
    NoRoom,
    BadFile,
    IoError,
    Device,
    Cancelled,
    NoMemory,
};

struct Error {
    ErrorCode code = ErrorCode::None;
    std::string message;
};

template <typename T>
class Result {
  public:
    Result(T value) : value_(std::move(value)) {}
    Result(Error error) : error_(std::move(error)) {}
    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    // The accessors dereference the optional without testing it, so callers check ok() before
    // using value(), * or ->.
    const T& value() const { return *value_; }
    T& value() { return *value_; }
    const T& operator*() const { return *value_; }
    T& operator*() { return *value_; }
    const T* operator->() const { return &*value_; }
    T* operator->() { return &*value_; }
    const Error& error() const { return error_; }

  private:
    std::optional<T> value_;
    Error error_;
};

template <>
class Result<void> {
  public:
    Result() = default;
    Result(Error error) : error_(std::move(error)), ok_(false) {}
    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    const Error& error() const { return error_; }

  private:
    Error error_;
    bool ok_ = true;
};

using Status = Result<void>;

inline Error makeError(ErrorCode code, std::string message) { return Error{code, std::move(message)}; }

}  // namespace glow
