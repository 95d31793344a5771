/*
 * Answers whether a game feature is switched off, by looking for its enum name in the delivered
 * configuration.
 */
#include "model/content/Killswitch.h"

#include "core/text/Strings.h"
#include "core/types/Describe.h"

namespace Velmora::Model::Killswitch {

DESCRIBE(KillswitchFeature) {
    type.FIELDS(Feature, Reason);
}

DESCRIBE(KillswitchConfig) {
    type.FIELDS(FeatureSet);
}

bool KillswitchConfig::IsFeatureKillswitched(GameFeature feature) const {
    // The entries hold text, so the enum value is turned into its name first.
    const std::string name = EnumName(feature);
    return FeatureSet.Any(
        [&](const KillswitchFeature& entry) { return Strings::EqualsIgnoreCase(entry.Feature, name); });
}

bool IsFeatureKillswitched(const IContentManager& content, GameFeature feature) {
    // Checked before fetching, so that a game without the configuration keeps its features on.
    if (!content.IsLoaded(KillswitchConfig::Path())) return false;
    const auto config = content.GetContent<KillswitchConfig>(KillswitchConfig::Path());
    return config && config->IsFeatureKillswitched(feature);
}

}  // namespace Velmora::Model::Killswitch
