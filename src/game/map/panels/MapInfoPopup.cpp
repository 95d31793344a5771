/*
 * Fills one panel with a street or the case's target, and tells whoever opened it when it closes.
 * Each Init method starts with `ShowFace`, which switches the three roots, takes the closed
 * callback and clears the timed-mission state left by the last use. The close event goes through
 * `Finish`, which gives the callback up before running it and then closes the popup.
 */
#include "game/map/panels/MapInfoPopup.h"

#include "core/types/Describe.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "game/assets/CharacterHelpers.h"
#include "game/assets/IconHolders.h"
#include "game/assets/probes/ButtonAnalytics.h"
#include "game/collection/cards/CharacterRosterItem.h"
#include "game/missions/street/SoloMissionChainProgressBar.h"
#include "game/missions/team/TeamSelectionPopup3D.h"
#include "game/shell/GameManager.h"
#include "game/ux/Localization.h"
#include "game/ux/Popups.h"
#include "game/ux/rewards/RewardItemHelper.h"
#include "model/content/MapTables.h"
#include "model/missions/cases/CaseContainerModel.h"
#include "model/missions/solo/SoloClueModel.h"

namespace Velmora {
namespace {

/// As "5-10"; empty for a street that offers no battles.
std::string EnemyLevelsAt(const std::string& locationId) {
    std::string levels;
    for (const auto& set : Game().VelmoraModel->SoloClueModelDynamic->MissionSets) {
        // The loop runs on after a match, so if several sets name one street, the last one's
        // levels are shown.
        if (set->MapLocationId == locationId) levels = set->DisplayedDifficulty[0] + "-" + set->DisplayedDifficulty[1];
    }
    return levels;
}

}  // namespace

DESCRIBE(MapInfoPopup) {
    type.Base<VelmoraPopupBase>()
        .REQUIRED_FIELDS(_title, _regularLocation, _locationMoodImage, _enemyLevelText, _locationChallengeBar)
        .REQUIRED_FIELDS(_travelButton, _buttonText)
        .REQUIRED_FIELDS(_caseTargetContainer, _caseTargetIcon, _caseTargetName, _caseTargetRewardsHolder)
        .REQUIRED_FIELDS(_timedMission, _timedMissionRewardsHolder)
        .REQUIRED_FIELDS(_timedMissionAvailable, _timedMissionAvailableTime)
        .REQUIRED_FIELDS(_timedMissionInProgress, _timedMissionCharactersHolder, _characterTemplate)
        .REQUIRED_FIELDS(_timedMissionNotFinished, _timedMissionTime, _timedMissionTimeCaption, _timedMissionButton)
        .REQUIRED_FIELDS(_speedupCost, _speedupIcon)
        .REQUIRED_FIELDS(_timedMissionFinished, _timedMissionClaimButton)
        .FIELDS(_canAffordText, _cantAffordText)
        .HANDLERS(OnTravelClick, OnCaseTargetClicked, OnTimedMissionButtonClick);
}

void MapInfoPopup::ShowFace(const Handle<Engine::SceneObject>& face, std::string title, Action<bool> closedCallback) {
    for (const auto& each : {_regularLocation, _caseTargetContainer, _timedMission}) each->SetActive(each == face);
    _title->SetText(std::move(title));
    _closedCallback = std::move(closedCallback);
    // Without a mission, `OnUpdate` and `UpdateVisuals` do nothing, as the other two faces need.
    // `InitAreaOfInterest` must therefore set its mission after this call, or lose it here.
    _timedMissionProgress = nullptr;
    // Left true from an earlier claim, this would make the close event do nothing.
    _isClaiming = false;
}

void MapInfoPopup::InitLocation(const Model::MapLocations& location, bool isCurrentLocation, Action<> travel,
                                Action<bool> closedCallback) {
    const std::string id = location.Id;
    ShowFace(_regularLocation, Texts().GetMapLocationName(id), std::move(closedCallback));
    MapLocationIconHolder::AsyncSetLocationImage(_locationMoodImage, id);
    _enemyLevelText->SetText(EnemyLevelsAt(id));

    const auto soloClues = Game().VelmoraModel->SoloClueModelDynamic.Ref();
    const auto chain = soloClues->GetMissionSetByLocationId(id, Game().Pipeline->Time());
    // The chain may be null, and the bar is then hidden, as it is for a chain with no missions.
    _locationChallengeBar->Owner().SetActive(chain && chain->MissionCount > 0);
    _locationChallengeBar->Init(soloClues, id, true);

    _travel = std::move(travel);
    _buttonText->SetText(Texts().GetText(isCurrentLocation ? "LOC_PLAYER_LOCATION_INDICATION" : "LOC_TRAVEL"));
    // Built afresh from the panel's own name, so a second street replaces the first one's id
    // instead of being added to it.
    _travelButton->AnalyticsId = Owner().Name() + "_" + id;
    _travelButton->Owner().SetActive(location.LocationType != Model::MapLocationType::Gauntlet);
}

void MapInfoPopup::OnTravelClick() {
    // Emptied before it runs, so a second click while the panel closes can't travel twice.
    if (const Action<> travel = std::exchange(_travel, {})) travel();
    OnButtonCloseClick();
}

void MapInfoPopup::InitCaseTarget(Action<bool> closedCallback) {
    ShowFace(_caseTargetContainer, Texts().GetText("LOC_LOCATION_CHARACTER_POPUP_CASE_TITLE"),
             std::move(closedCallback));

    const auto file = Game().VelmoraModel->CaseContainerDynamic->GetCurrentCase();
    const std::string target = file->GetCurrentTarget(Game().Content());
    if (!target.empty()) {
        // Icon and name are both looked up by the visual id, not by the target's own id.
        const std::string visualId = CharacterHelpers::GetCharacterVisualId(target);
        CharacterRosterIconHolder::AsyncSetIcon(_caseTargetIcon, visualId);
        _caseTargetName->SetText(Texts().GetCharacterName(visualId));
    }
    _caseTargetRewardsHolder->SetRewards(file->GetRewardItems());
}

void MapInfoPopup::OnCaseTargetClicked() {
    OpenOnTop<TeamSelectionPopup3D>();
}

void MapInfoPopup::OnButtonCloseClickEvent() {
    // Closing in the middle of a claim would skip `RewardsCollected`, which decides whether an
    // escalation follows. The end of the animation leads there instead.
    if (!_isClaiming) Finish(false);
}

void MapInfoPopup::Finish(bool updateMap) {
    // Moved out before the call, so a callback that closes the panel again finds nothing left to
    // run. `updateMap` is false for a plain close, and true after a mission was collected or
    // refreshed.
    if (const Action<bool> callback = std::exchange(_closedCallback, {})) callback(updateMap);
    Popups().Close<MapInfoPopup>();
}

}  // namespace Velmora
