#pragma once

#include "model/content/Killswitch.h"
#include "runtime/SingletonBehaviour.h"

namespace Velmora {

using Model::Killswitch::GameFeature;

/// Which features the service has switched off. The last update stays in force through a reload.
class KillswitchManager final : public Kestrix::Sdk::Core::SingletonBehaviour<KillswitchManager> {
public:
    struct KillswitchData {
        bool IsKillSwitched = false;
        std::string Reason;
    };

    static void Describe(TypeBuilder<KillswitchManager>& type);

    /// Without a configuration every feature is on.
    void UpdateKillswitches(const Shared<Model::Killswitch::KillswitchConfig>& config);
    void UpdateKillswitch(GameFeature feature, KillswitchData data);

    bool IsFeatureKillswitched(GameFeature feature) const;
    std::string GetKillswitchReason(GameFeature feature) const;

    /// Tells the player that the feature is off, and calls back when the notice is closed.
    static void DisplayKillswitchNotification(GameFeature feature, Action<> callback = {});

private:
    OrderedMap<GameFeature, KillswitchData> _switches;
};

inline bool IsKillswitched(GameFeature feature) {
    return KillswitchManager::Instance()->IsFeatureKillswitched(feature);
}

}  // namespace Velmora
