#pragma once

#include <string>
#include <string_view>

#include "core/List.h"
#include "core/logging/Console.h"

namespace Testing {

/// Keeps what is logged during its life, in place of printing it.
class CapturedLog {
public:
    List<Console::Entry> Entries;

    List<std::string> Messages() const;

    /// The messages of errors, failed assertions and exceptions.
    List<std::string> Errors() const;
    bool Mentions(std::string_view text) const;

private:
    Console::Listener _listener{[this](const Console::Entry& entry) { Entries.Add(entry); },
                                Console::Listener::Printing::Stops};
};

}  // namespace Testing
