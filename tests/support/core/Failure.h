#pragma once

#include <exception>
#include <string>

#include "core/Errors.h"

namespace Testing {

/// The message of the error that `action` throws, or "(no error)".
template <class Callback>
std::string FailureOf(Callback&& action) {
    try {
        action();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "(no error)";
}

/// The class and message of the error that `action` throws, as the logs and the answer to a failed command give them,
/// or "(no error)".
template <class Callback>
std::string ErrorTextOf(Callback&& action) {
    try {
        action();
    } catch (const std::exception& error) {
        return ErrorText(error);
    }
    return "(no error)";
}

}  // namespace Testing
