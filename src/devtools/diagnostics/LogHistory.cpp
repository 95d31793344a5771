/*
 * Stores log entries in order of arrival with their time, drops the oldest as new ones come, and
 * folds repeats only on reading.
 */
#include "devtools/diagnostics/LogHistory.h"

#include "engine/scene/Time.h"

namespace Velmora {

// Trimming comes before the push: with a limit of 500 the size settles at 501.
void LogHistory::Add(const Console::Entry& entry) {
    while (Limit > 0 && std::ssize(_logs) > Limit) _logs.pop_front();
    _logs.push_back({entry, Engine::Time::UnscaledNow()});
}

List<LogHistory::Line> LogHistory::Lines() const {
    List<Line> lines;
    int repeats = 0;
    for (const Log& log : _logs) {
        // The messages A, A, A, B give the lines "A" and "(2) B".
        if (Collapse && !lines.empty() && log.Message == lines.back().Entry->Message) {
            ++repeats;
            continue;
        }
        lines.Add({&log, repeats > 0 ? Format("({0}) ", repeats) : ""});
        repeats = 0;
    }
    return lines;
}

std::string LogHistory::GetLogMessageBody() const {
    std::string body;
    for (const auto& [log, prefix] : Lines())
        body +=
            Format("{0}{1} {2} {3} {4}\n", prefix, log->Timestamp, EnumName(log->Type), log->Message, log->StackTrace);
    return body;
}

}  // namespace Velmora
