#pragma once

#include <exception>
#include <string>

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

}  // namespace Testing
