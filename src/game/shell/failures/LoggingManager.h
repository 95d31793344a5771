#pragma once

#include "core/logging/Console.h"
#include "engine/scene/Component.h"

namespace Velmora {

/// Keeps the client's analytics log moving, and in an online build that asks for it reports every logged error there
/// and to the engine's analytics. There is one, in the first scene.
class LoggingManager final : public Engine::Component {
public:
    static void Describe(TypeBuilder<LoggingManager>& type);

    /// How often the engine's analytics hears of one stack trace.
    static constexpr int MaxDuplicateLimit = 10;

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnApplicationQuit() override;

    void ErrorsToPlatformAnalytics(const Console::Entry& entry);
    void ErrorsToClientAnalytics(const Console::Entry& entry);

    OrderedMap<std::string, int> _stackTraces;
};

}  // namespace Velmora
