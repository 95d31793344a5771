#pragma once

#include "client/media/analytics/ClientAnalyticsEvent.h"

namespace Kestrix::Sdk::Analytics {

/// Decides which events are kept. Its text is entries joined by "|": "ClientAnalytics=word" drops the events whose
/// message holds the word, "ClientAnalytics" alone drops all, and "LogEntryCap=3" limits the log entries of a window.
class AnalyticsFilter {
public:
    /// A text without a cap leaves the cap as it is.
    void Load(std::string_view text);
    void StartWindow() { _logEntryCount = 0; }

    /// Marks the last log entry that the cap lets through.
    bool Admit(ClientAnalyticsEvent& event);

private:
    /// The empty pattern is in every message.
    List<std::string> _patterns;
    int64_t _logEntryCap = 10;
    int64_t _logEntryCount = 0;
};

}  // namespace Kestrix::Sdk::Analytics
