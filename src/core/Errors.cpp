#include "core/Errors.h"

#include "core/text/Format.h"
#include "core/types/TypeInfo.h"

inline namespace Core {
namespace {

/// An error's kind is its class's own name; a library that throws its errors wrapped in a template of its own is named
/// by the error that it wraps.
std::string Headline(const std::exception& error) {
    std::string type = Types::DottedName(typeid(error));
    while (type.ends_with('>')) type.pop_back();
    return type.substr(type.rfind('.') + 1) + ": " + error.what();
}

}  // namespace

// The inner error is kept, not thrown.
Exception::Exception(std::string message, std::exception_ptr inner)
    : _message(std::move(message)), _inner(std::move(inner)) {}  // NOLINT(bugprone-throw-keyword-missing)

std::string Exception::ToString() const {
    return _inner ? Headline(*this) + " ---> " + ErrorText(_inner) : Headline(*this);
}

std::string ErrorText(const std::exception& error) {
    const auto* own = dynamic_cast<const Exception*>(&error);
    return own ? own->ToString() : Headline(error);
}

std::string ErrorText(const std::exception_ptr& error) {
    if (!error) return "";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& caught) {
        return ErrorText(caught);
    }
}

void ThrowNullReference() {
    throw NullReferenceException("Object reference not set to an instance of an object.");
}

void ThrowIndexOutOfRange(long long index, long long count) {
    throw ArgumentOutOfRangeException(Format("Index {0} is out of range for {1} items.", index, count));
}

}  // namespace Core
