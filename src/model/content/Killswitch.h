#pragma once

#include "model/Sdk.h"

namespace Velmora::Model::Killswitch {

enum class GameFeature : int32_t {
    Undefined,
    FTUE,
    CombatResume,
    HVT,
    Shop,
    Guilds,
    UnderFire,
    RunHotfixes,
    SecondaryAuthentication,
};
ENUM_NAMES(GameFeature, Undefined, FTUE, CombatResume, HVT, Shop, Guilds, UnderFire, RunHotfixes,
           SecondaryAuthentication);

struct KillswitchFeature {
    /// The name of a `GameFeature`, in any letter case. Any other text switches nothing off.
    OptionalText Feature;
    OptionalText Reason;

    static void Describe(TypeBuilder<KillswitchFeature>& type);
};

/// The features that the service has switched off.
struct KillswitchConfig {
    List<KillswitchFeature> FeatureSet;

    static std::string Path() { return "KillswitchConfig"; }
    bool IsFeatureKillswitched(GameFeature feature) const;

    static void Describe(TypeBuilder<KillswitchConfig>& type);
};

/// False without a configuration: the service may send an empty one, and an offline game loads none.
bool IsFeatureKillswitched(const IContentManager& content, GameFeature feature);

}  // namespace Velmora::Model::Killswitch
