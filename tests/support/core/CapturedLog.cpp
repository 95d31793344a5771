/*
 * Each query walks `Entries` afresh, so clearing the entries also clears what later calls report.
 */
#include "support/core/CapturedLog.h"

#include "core/text/Strings.h"

namespace Testing {

List<std::string> CapturedLog::Messages() const {
    return Entries.Select(&Console::Entry::Message);
}

List<std::string> CapturedLog::Errors() const {
    // Naming the two harmless types makes every other type count as an error.
    const auto isError = [](const Console::Entry& e) { return e.Type != LogType::Log && e.Type != LogType::Warning; };
    return Entries.Where(isError).Select(&Console::Entry::Message);
}

bool CapturedLog::Mentions(std::string_view text) const {
    return Entries.Any([&](const Console::Entry& entry) { return Strings::Contains(entry.Message, text); });
}

}  // namespace Testing
