/*
 * Keeps a map of switched-off features, rebuilt from the configuration's rows or changed one
 * feature at a time. Lookups read only this map, and a feature without an entry counts as switched
 * on with an empty reason.
 */
#include "game/shell/KillswitchManager.h"

#include "core/text/Strings.h"
#include "core/types/Describe.h"
#include "game/ux/Localization.h"
#include "game/ux/Popups.h"
#include "game/ux/popups/NotificationPopup.h"

namespace Velmora {

DESCRIBE(KillswitchManager) {
    type.Base<SingletonBehaviour>();
}

void KillswitchManager::UpdateKillswitches(const Shared<Model::Killswitch::KillswitchConfig>& config) {
    // Cleared before the null test, so a missing configuration also removes what
    // `UpdateKillswitch` had set.
    _switches.Clear();
    if (!config) return;
    for (const auto& row : config->FeatureSet) {
        for (const GameFeature feature : EnumValues<GameFeature>()) {
            // A row that matches no feature name is ignored. If two rows name the same feature,
            // `TryAdd` keeps the first one's reason.
            if (Strings::EqualsIgnoreCase(row.Feature, EnumName(feature)))
                _switches.TryAdd(feature, {true, row.Reason});
        }
    }
}

void KillswitchManager::UpdateKillswitch(GameFeature feature, KillswitchData data) {
    // Replaces an existing entry, so data with `IsKillSwitched` false turns the feature back on.
    _switches.Set(feature, std::move(data));
}

bool KillswitchManager::IsFeatureKillswitched(GameFeature feature) const {
    return _switches.ValueOr(feature).IsKillSwitched;
}

std::string KillswitchManager::GetKillswitchReason(GameFeature feature) const {
    return _switches.ValueOr(feature).Reason;
}

void KillswitchManager::DisplayKillswitchNotification(GameFeature feature, Action<> callback) {
    OpenOnTop<NotificationPopup>([feature, callback](NotificationPopup& notice) {
        notice.Init(Texts().GetKillswitchTitle(feature), Texts().GetKillswitchDescription(feature),
                    Texts().GetText("LOC_OK"), [callback](bool) {
                        if (callback) callback();
                    });
    });
}

}  // namespace Velmora
