/*
 * Fills a popup from a mission and keeps two callbacks, of which the button pressed picks the one
 * that runs just before the popup closes.
 */
#include "game/map/panels/HVTEscalationPopup.h"

#include "core/types/Describe.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "game/assets/CharacterHelpers.h"
#include "game/assets/IconHolders.h"
#include "game/ux/Localization.h"
#include "game/ux/UXHelpers.h"
#include "model/missions/raids/HVTMissionSharedModel.h"

namespace Velmora {

DESCRIBE(HVTEscalationPopup) {
    type.Base<VelmoraPopupBase>()
        .REQUIRED_FIELDS(_remainingMissionTime, _targetIcon, _targetName)
        .HANDLERS(OnInspectClick);
}

void HVTEscalationPopup::Init(const Model::HVTMissionSharedModel& mission, Action<> inspectCallback,
                              Action<> closeCallback) {
    // This is the mission's full duration, with no clock read, so the text doesn't count down.
    _remainingMissionTime->SetText(Format("{0}H", UXHelpers::TimeToHours(mission.Duration)));
    // A raid as the service sends it may have no targets, and so no leader.
    const bool hasLeader = !mission.Targets.empty();
    // The first target is the leader. The check comes first because `Targets[0]` must not be read
    // from an empty list.
    const std::string leader = hasLeader ? CharacterHelpers::GetCharacterVisualId(mission.Targets[0].CharacterID) : "";
    CharacterRosterIconHolder::AsyncSetIcon(_targetIcon, hasLeader ? leader : "missingIcon");
    _targetName->SetText(hasLeader ? Texts().GetText("LOC_UI_HVT_LEADER{leader}", Texts().GetCharacterName(leader))
                                   : "");
    _inspectCallback = std::move(inspectCallback);
    _closeCallback = std::move(closeCallback);
}

void HVTEscalationPopup::CloseWith(Action<> callback) {
    // An empty callback is skipped, so either may be left out. It runs before `Close`, while the
    // popup is still up.
    if (callback) callback();
    Close();
}

}  // namespace Velmora
