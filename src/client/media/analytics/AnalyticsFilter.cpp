/*
 * Parses the filter text into patterns and a cap, and judges events by them. Load replaces the
 * patterns, and StartWindow resets the count that Admit raises.
 */
#include "client/media/analytics/AnalyticsFilter.h"

#include "client/media/analytics/ClientAnalyticsManager.h"
#include "core/text/Strings.h"

namespace Kestrix::Sdk::Analytics {

void AnalyticsFilter::Load(std::string_view text) {
    _patterns.clear();
    for (const std::string& entry : Strings::Split(text, '|')) {
        const size_t equals = entry.find('=');
        // Without "=", find gives npos and the whole entry is the key.
        const std::string key = entry.substr(0, equals);
        const std::string value = equals == entry.npos ? "" : entry.substr(equals + 1);
        if (key == "LogEntryCap") _logEntryCap = Strings::TryParseInt64(value).value_or(_logEntryCap);
        if (key == ClientAnalyticsEvent::Name) _patterns.Add(value);
    }
}

bool AnalyticsFilter::Admit(ClientAnalyticsEvent& event) {
    const std::string message = event.Message();
    // Events dropped here do not use up the cap.
    if (_patterns.Any([&](const std::string& pattern) { return Strings::Contains(message, pattern); })) return false;
    if (event.Properties().ValueOr("ClientEventType") != ClientAnalyticsManager::LogEntryEventName) return true;

    // With a cap of 3, the third entry is marked and kept, and the fourth is dropped.
    if (++_logEntryCount == _logEntryCap) event.AddProperty("FollowingEntriesCapped", "true");
    return _logEntryCount <= _logEntryCap;
}

}  // namespace Kestrix::Sdk::Analytics
