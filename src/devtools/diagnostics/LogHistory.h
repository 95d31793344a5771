#pragma once

#include <deque>

#include "core/Core.h"
#include "core/logging/Console.h"

namespace Velmora {

/// The latest messages of the log.
class LogHistory {
public:
    struct Log : Console::Entry {
        /// Real seconds since the start.
        float Timestamp = 0;
    };

    struct Line {
        /// Valid until the history changes.
        const Log* Entry;
        /// "(2) " when two repeats were hidden just before this entry.
        std::string Prefix;
    };

    /// How many older entries are kept beside the newest; 0 or less keeps all.
    int32_t Limit = 500;
    /// Hides a message that repeats the one before it.
    bool Collapse = true;

    void Add(const Console::Entry& entry);
    void Clear() { _logs.clear(); }

    List<Line> Lines() const;
    /// Every line, uncut, with its time and type.
    std::string GetLogMessageBody() const;

private:
    std::deque<Log> _logs;
};

}  // namespace Velmora
