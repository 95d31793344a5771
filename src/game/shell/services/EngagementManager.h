#pragma once

#include "game/shell/services/OutsideServices.h"
#include "runtime/SingletonBehaviour.h"

namespace Velmora {

/// Starts the marketing service in a build that uses it, and passes on the player's attributes and events.
class EngagementManager final : public Kestrix::Sdk::Core::SingletonBehaviour<EngagementManager> {
public:
    using Value = MarketingService::Value;

    static void Describe(TypeBuilder<EngagementManager>& type);

    void StartService();

    static void SetUserToken(const std::string& userId);
    static void SetUserAttribute(const std::string& key, const Value& value);
    static void Event(const std::string& eventName, const OrderedMap<std::string, Value>& parameters = {});

private:
    void OnApplicationPause(bool paused) override;
};

}  // namespace Velmora
