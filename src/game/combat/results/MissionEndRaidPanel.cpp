/*
 * Draws a raid's state after a battle from the shared raid model: the outcome, the remaining
 * health, a top score if the player holds one, and the goals reached. Show is the entry point and
 * sets every part anew, so the panel can be shown again for another raid without being cleared
 * first.
 */
#include "game/combat/results/MissionEndRaidPanel.h"

#include "core/types/Describe.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "game/combat/overlay/ReusedRows.h"
#include "game/ux/Localization.h"
#include "model/missions/raids/HVTMissionSharedModel.h"

namespace Velmora {

using Model::FixedPoint;
using Raid = Model::HVTMissionSharedModel;

DESCRIBE(MissionEndGoalItem) {
    type.Base<Component>().REQUIRED_FIELDS(HvtGoalTitle);
}

DESCRIBE(MissionEndRaidPanel) {
    type.Base<Component>()
        .REQUIRED_FIELDS(_hvtVictoryContainer, _hvtDefeatContainer, _hvtHealthAmount, _hvtHealthBar)
        .REQUIRED_FIELDS(_hvtTopScoreContainer, _hvtTopScoreTitle, _hvtTopScoreAmount, _hvtGoalContainer)
        .REQUIRED_FIELDS(_hvtGoalTemplate, _hvtStoryBit);
}

void MissionEndRaidPanel::Show(const Raid& raid, Guid player, bool victory) {
    Owner().SetActive(true);
    _hvtVictoryContainer->SetActive(victory);
    _hvtDefeatContainer->SetActive(!victory);
    const FixedPoint health = raid.GetCurrentHealth(), most = raid.GetMaxHealth();
    _hvtHealthAmount->SetText(Texts().GetText("LOC_UI_HVT_HEALTH{amount}{max}", health.ToInt32(), most.ToInt32()));
    // The test avoids a division by zero. With 750 of 1000 health left, the bar is filled to 0.75.
    _hvtHealthBar->SetFillAmount(most > 0 ? (health / most).ToFloat() : 0);
    ShowTopScore(raid, player);
    ShowGoals(raid, player);
}

void MissionEndRaidPanel::ShowTopScore(const Raid& raid, Guid player) {
    const auto show = [this](Raid::GoalId goal, FixedPoint amount) {
        _hvtTopScoreContainer->SetActive(true);
        _hvtTopScoreTitle->SetText(Texts().GetMissionRequirementName(goal));
        _hvtTopScoreAmount->SetText(std::to_string(amount.ToInt32()));
    };
    // Hidden first; only the lambda above shows it again, so a player who did not take part or
    // leads neither list sees no score.
    _hvtTopScoreContainer->SetActive(false);
    if (!raid.Participants.Contains(player)) return;
    // First place by total contribution wins over first place by a single score, so a player who
    // leads both lists sees only the total.
    if (raid.GetTopListPosition(player) == 1) {
        show(Raid::GoalId::Raid_MostDamage, raid.GetContributedAmount(player));
    } else if (raid.GetTopListPositionSingle(player) == 1) {
        show(Raid::GoalId::Raid_MostDamageSingle, raid.GetTopScore(player));
    }
}

void MissionEndRaidPanel::ShowGoals(const Raid& raid, Guid player) {
    List<Raid::GoalId> reached;
    for (int i = 0; i < raid.MissionsGoals.Count(); ++i) {
        if (raid.IsCompletedGoal(i, player)) reached.Add(raid.MissionsGoals[i].GoalID);
    }
    // The loop below indexes `_goalItems` up to the same count, so the rows must be there before
    // their titles are set.
    Combat::ShowRows(_goalItems, reached.Count(), _hvtGoalTemplate, *_hvtGoalContainer);
    for (int i = 0; i < reached.Count(); ++i) {
        _goalItems[i]->HvtGoalTitle->SetText(Texts().GetMissionRequirementName(reached[i]));
    }
    _hvtStoryBit->SetActive(reached.empty());
}

}  // namespace Velmora
