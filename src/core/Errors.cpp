#include "core/Errors.h"

#include "core/text/Format.h"
#include "core/types/TypeInfo.h"

inline namespace Core {
namespace {

std::string Headline(const std::exception& error) {
    const std::string type = Types::DottedName(typeid(error));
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
