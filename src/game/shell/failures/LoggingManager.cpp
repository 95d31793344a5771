#include "game/shell/failures/LoggingManager.h"

#include "client/media/analytics/ClientAnalyticsManager.h"
#include "core/text/Strings.h"
#include "core/types/Describe.h"
#include "engine/platform/Analytics.h"
#include "engine/scene/LogRelay.h"
#include "engine/scene/PerHost.h"
#include "runtime/BuildConfiguration.h"

namespace Velmora {

using Kestrix::Sdk::Analytics::ClientAnalyticsManager;

namespace {

/// What the message and the stack trace may take up together in an event of the engine's analytics.
constexpr int c_maxEventLength = 485;

/// The first `units` UTF-16 units of the text, without a character that would be cut in two.
std::string LeftUtf16(std::string_view text, int units) {
    std::u32string characters = Strings::ToCharacters(text);
    size_t kept = 0;
    for (; kept < characters.size(); ++kept) {
        units -= characters[kept] > 0xFFFF ? 2 : 1;
        if (units < 0) break;
    }
    characters.resize(kept);
    return Strings::FromCharacters(characters);
}

bool IsError(const Console::Entry& entry) {
    return entry.Type != LogType::Warning && entry.Type != LogType::Log;
}

}  // namespace

DESCRIBE(LoggingManager) {
    type.Base<Component>();
}

void LoggingManager::OnCreate() {
    Owner().KeepAcrossScenes();
    const auto build = Kestrix::Sdk::BuildConfiguration::Active();
    if (build->OfflineMode) return;

    // As the main thread logs it, before what it does next; what other threads log is theirs to report.
    auto& logged = Engine::PerHost<Engine::LogRelay>().MainThreadMessageReceived;
    if (build->ErrorsToPlatformAnalytics) logged.Add(this, &LoggingManager::ErrorsToPlatformAnalytics);
    if (build->ErrorsToClientAnalytics) logged.Add(this, &LoggingManager::ErrorsToClientAnalytics);
}

void LoggingManager::OnUpdate() {
    ClientAnalyticsManager::Instance()->Tick();
}

void LoggingManager::OnApplicationQuit() {
    ClientAnalyticsManager::Deinit();
}

void LoggingManager::ErrorsToPlatformAnalytics(const Console::Entry& entry) {
    if (!IsError(entry) || entry.StackTrace.empty()) return;
    int& timesSent = _stackTraces.GetOrAdd(entry.StackTrace);
    if (timesSent >= MaxDuplicateLimit) return;
    ++timesSent;

    const int room = std::max(0, c_maxEventLength - int(Strings::ToUtf16(entry.Message).size()));
    const std::string stack = LeftUtf16(entry.StackTrace, room);
    Engine::Analytics::CustomEvent(ToText(entry.Type), {{"message", entry.Message}, {"stack", stack}});
}

void LoggingManager::ErrorsToClientAnalytics(const Console::Entry& entry) {
    if (!IsError(entry)) return;
    ClientAnalyticsManager::Instance()
        ->CreateLogEntry()
        .AddMessage(entry.Message)
        .AddProperty("LogType", entry.Type)
        .AddProperty("StackTrace", entry.StackTrace)
        .Send();
}

}  // namespace Velmora
