#pragma once

#include <exception>
#include <string>

/// The vocabulary that every layer shares. The namespace is inline, so its names need no prefix; write `Core::` only
/// where a member hides one of them.
inline namespace Core {

/// Base of every error that we throw. Callers catch `std::exception` and carry on.
class Exception : public std::exception {
public:
    explicit Exception(std::string message, std::exception_ptr inner = nullptr);

    const char* what() const noexcept override { return _message.c_str(); }
    const std::string& Message() const { return _message; }
    const std::exception_ptr& Inner() const { return _inner; }

    /// The error's class and message, followed by those of its inner errors.
    virtual std::string ToString() const;

private:
    std::string _message;
    std::exception_ptr _inner;
};

// clang-format off
struct ApplicationException : Exception { using Exception::Exception; };
struct ArgumentException : Exception { using Exception::Exception; };
struct ArgumentNullException : ArgumentException { using ArgumentException::ArgumentException; };
struct ArgumentOutOfRangeException : ArgumentException { using ArgumentException::ArgumentException; };
struct DivideByZeroException : Exception { using Exception::Exception; };
struct FormatException : Exception { using Exception::Exception; };
struct InvalidCastException : Exception { using Exception::Exception; };
struct InvalidOperationException : Exception { using Exception::Exception; };
struct IOException : Exception { using Exception::Exception; };
struct KeyNotFoundException : Exception { using Exception::Exception; };
struct NotSupportedException : Exception { using Exception::Exception; };
struct NullReferenceException : Exception { using Exception::Exception; };
struct OverflowException : Exception { using Exception::Exception; };
// clang-format on

/// `Exception::ToString` for an error of any class.
std::string ErrorText(const std::exception& error);
std::string ErrorText(const std::exception_ptr& error);

// Out of line, to keep the checked containers and pointers small.
[[noreturn]] void ThrowNullReference();
[[noreturn]] void ThrowIndexOutOfRange(long long index, long long count);

}  // namespace Core
