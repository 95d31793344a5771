/*
 * Shows the current street's chain of solo missions: wins, time left and rewards to collect.
 * ActiveSet finds the chain by the current location and the pipeline's time, and both Refresh and
 * ChainNeedsAttention start from it. Refresh decides on visibility first and fills in the widgets
 * only if there is a chain.
 */
#include "game/ux/hud/StreetHudMissionInfo.h"

#include "core/types/Describe.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "game/shell/GameManager.h"
#include "game/tutorial/FTUEManager.h"
#include "game/ux/UXHelpers.h"
#include "game/ux/widgets/NumberNotificationBadge.h"
#include "model/missions/solo/SoloClueModel.h"
#include "model/world/LocationModel.h"

namespace Velmora {
namespace {

bool HasTutorialRevealed(const std::string& widget) {
    const auto& visible = FTUEManager::Instance()->SceneNameToVisibleWidgetsMap();
    return visible && visible->ValueOr("StreetHUD").Contains(widget);
}

int32_t RewardsWaiting(const Model::SoloClueMissionSet& set) {
    return set.GetNumberRewardAvailable(*Game().VelmoraModel->Cashier);
}

}  // namespace

DESCRIBE(StreetHudMissionInfo) {
    type.Base<Component>().REQUIRED_FIELDS(_timeLeftText, _streakText, _progress, _rewardNotification);
}

Shared<Model::SoloClueMissionSet> StreetHudMissionInfo::ActiveSet() {
    const auto soloClues = Game().VelmoraModel->SoloClueModelDynamic.Ref();
    const auto location = Game().VelmoraModel->LocationModelDynamic.Ref();
    if (!soloClues || !location) return {};
    return soloClues->GetMissionSetByLocationId(location->CurrentLocationId, Game().Pipeline->Time());
}

bool StreetHudMissionInfo::ChainNeedsAttention() {
    const auto set = ActiveSet();
    if (!set || !set->IsActive(Game().Pipeline->Time())) return false;
    // Only a streak under way counts: in a chain of 5 missions, 1 to 4 wins.
    if (set->WinStreak < 1 || set->WinStreak >= set->MissionCount) return false;
    // Either the last mission was not solved, or the streak stands exactly on a milestone while a
    // reward is still waiting.
    return !set->LastMissionResultSolved ||
           (set->MilestoneRewardPoints.Contains(set->WinStreak) && RewardsWaiting(*set) > 0);
}

void StreetHudMissionInfo::Refresh(bool isMapOpen) {
    // Until the tutorial's model is attached the chain counts as missing, which hides the block.
    const auto set = Game().VelmoraModel->FTUEModelDynamic.IsAttached() ? ActiveSet() : nullptr;
    const bool hasChain = set && set->MissionCount > 0;
    // Comes before the early return, so that a chain that has ended also hides the block.
    Owner().SetActive(hasChain && !isMapOpen &&
                      (FTUEManager::Instance()->IsFTUEComplete() || HasTutorialRevealed(Owner().Name())));
    if (!hasChain) return;

    // The streak is capped at the chain's length, so 7 wins of 5 show "5/5" and a full bar.
    // MissionCount is above 0 from here on, as the division needs.
    const int32_t wins = std::min(set->WinStreak, set->MissionCount);
    _streakText->SetText(Format("{0}/{1}", wins, set->MissionCount));
    _progress->SetFillAmount(float(wins) / float(set->MissionCount));
    _timeLeftText->SetText(UXHelpers::FormatClock(set->GetTimeRemaining(Game().Pipeline->Time())));
    _rewardNotification->Init(RewardsWaiting(*set));
}

}  // namespace Velmora
