#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "core/text/Format.h"

namespace Lumo::Sdk {

class IContentManager;

/// What a refusal throws its message as.
template <class Failure>
void ThrowAs(const std::string& message) {
    throw Failure(message);
}

/// Why a command will not run: the fixed English message that `Execute` throws, and what a screen shows instead.
struct Refusal {
    std::string Message;
    /// The stem of the texts `<TextKey>_TITLE` and `<TextKey>_TEXT`.
    std::string TextKey;
    /// What `<TextKey>_TEXT` fills in, in order: the same as the message's.
    std::vector<FormatArgument> Arguments;
    /// Throws the message as its kind of failure, whose name the session's report gives before the message.
    void (*Thrower)(const std::string& message) = &ThrowAs<Exception>;

    [[noreturn]] void Throw() const {
        Thrower(Message);
        std::terminate();
    }
};

/// A refusal whose message is `format` filled with `arguments`, thrown as a `Failure`.
template <class Failure = Exception, class... Args>
Refusal Refuse(std::string textKey, std::string_view format, const Args&... arguments) {
    return {Format(format, arguments...), std::move(textKey), {FormatArgument(arguments)...}, &ThrowAs<Failure>};
}

/// All that a command's check reads besides the command's own models. A screen fills it in with the clock the next
/// command will run under.
struct CheckContext {
    const IContentManager& ContentManager;
    /// In Unix milliseconds.
    int64_t Time = 0;
};

}  // namespace Lumo::Sdk
