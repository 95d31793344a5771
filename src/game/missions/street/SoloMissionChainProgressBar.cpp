/*
 * Draws a street's chain as a row of steps with their milestone rewards. Init finds the set, lays
 * out the steps by the current win streak, and then fills in the milestones from the wallet. The
 * streaks last recorded as seen are shared between bars through Engine::PerHost, which lets a bar
 * tell new wins from old ones. Playing the prepared animations is left to the sequencer's owner.
 */
#include "game/missions/street/SoloMissionChainProgressBar.h"

#include "core/types/Describe.h"
#include "engine/scene/Host.h"
#include "engine/ui/graphics/Label.h"
#include "game/missions/MissionScreens.h"
#include "game/ux/Localization.h"
#include "game/ux/animation/UIAnimationSequencer.h"
#include "game/ux/rewards/RewardItem.h"
#include "model/economy/CashierModel.h"
#include "model/missions/solo/SoloClueModel.h"

namespace Velmora {
namespace {

using namespace MissionScreens;

// Holds the WinStreak last recorded for a location id. Only an Init with updateWinstreakSeen
// writes it.
struct SeenStreaks {
    OrderedMap<std::string, int32_t> ByLocation;
};

}  // namespace

DESCRIBE(SoloMissionChainItem) {
    type.Base<Component>().REQUIRED_FIELDS(IntroAnim, CompletedAnim, _rewardItem, _rewardClaimed);
}

void SoloMissionChainItem::ShowMilestone(bool isMilestone, const Shared<Model::RewardEntry>& entry) {
    const bool isClaimed = isMilestone && (!entry || entry->IsConsumed());
    // The entry is dereferenced only for an unclaimed milestone, which the line above allows only
    // with an entry present. Otherwise an empty list is shown.
    ShowRewards({_rewardItem}, isMilestone && !isClaimed ? entry->Items() : List<Shared<Model::RewardItem>>());
    _rewardClaimed->SetActive(isClaimed);
}

DESCRIBE(SoloMissionChainProgressBar) {
    type.Base<Component>().FIELDS(_locationName, _missionItems, _sequencer);
}

void SoloMissionChainProgressBar::Init(const Shared<Model::SoloClueModel>& soloClues, const std::string& locationId,
                                       bool updateWinstreakSeen) {
    if (_locationName) _locationName->SetText(Texts().GetMapLocationName(locationId));
    const auto set = soloClues ? soloClues->GetMissionSetByLocationId(locationId, Now()) : nullptr;
    if (!set) return;

    auto& seen = Engine::PerHost<SeenStreaks>().ByLocation;
    // The old record must be read before it is overwritten below, or no win would ever count as
    // new.
    ShowSteps(*set, seen.ValueOr(locationId));
    ShowMilestones(*set);
    if (updateWinstreakSeen) seen.Set(locationId, set->WinStreak);
}

void SoloMissionChainProgressBar::ShowSteps(const Model::SoloClueMissionSet& set, int32_t seen) {
    UIAnimationSequencer::Animations next, completed;
    // With 5 missions, a streak of 3 and 1 seen, items 0 to 2 show as won, item 3 is next, and
    // items 1 and 2 go into the completed list.
    for (int32_t i = 0; i < _missionItems.Count(); ++i) {
        SoloMissionChainItem& step = *_missionItems[i];
        step.Owner().SetActive(i < set.MissionCount);
        step.CompletedAnim->Owner().SetActive(i < set.WinStreak);
        // Only a bar that plays its sequence marks the next step.
        step.IntroAnim->Owner().SetActive(i == set.WinStreak && _sequencer);
        // Items beyond the chain are hidden and must not enter the sequences. A full streak thus
        // leaves no next step.
        if (i >= set.MissionCount) continue;
        if (i == set.WinStreak) next.Add(step.IntroAnim);
        if (i >= seen && i < set.WinStreak) completed.Add(step.CompletedAnim);
    }
    if (!_sequencer) return;
    _sequencer->ReplaceAnimations("ShowNext", next);
    _sequencer->ReplaceAnimations("ShowCompleted", completed);
}

void SoloMissionChainProgressBar::ShowMilestones(const Model::SoloClueMissionSet& set) {
    const List<int64_t> entryIds = set.MilestoneEntryIds();
    for (int32_t i = 0; i < _missionItems.Count(); ++i) {
        // Of milestones that share a step, the last one shows.
        int milestone = -1;
        // The two lists are paired by index, and the shorter one sets the limit. Points count from
        // 1, so a milestone at 3 belongs to item 2.
        for (int m = 0; m < std::min(entryIds.Count(), set.MilestoneRewardPoints.Count()); ++m) {
            if (set.MilestoneRewardPoints[m] == i + 1) milestone = m;
        }
        const bool isMilestone = milestone >= 0;
        _missionItems[i]->ShowMilestone(
            isMilestone, isMilestone ? Root().Cashier->GetRewardEntryById(entryIds[milestone]) : nullptr);
    }
}

}  // namespace Velmora
