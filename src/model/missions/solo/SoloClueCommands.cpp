/*
 * Runs the player's actions on location missions by handing them on to the shared mission model.
 * One command refreshes the sets, two settle a defeat by either resetting the streak or paying to
 * keep it, and one replaces a set whose milestone rewards are gone. The two that settle a defeat
 * act only while the last result is unsolved and then mark it solved, so a second run changes
 * nothing.
 */
#include "model/missions/solo/SoloClueCommands.h"

#include "core/types/Describe.h"
#include "model/VelmoraModel.h"
#include "model/content/Config.h"
#include "model/economy/CashierModel.h"
#include "model/missions/cases/CaseContainerModel.h"
#include "model/missions/solo/SoloClueModel.h"

namespace Velmora::Model {

DESCRIBE(CheckSoloCluesCommand) {
    type.Base<ModelCommand>().FIELDS(Velmora, SoloClueModel, CashierModel, Player, CaseContainerModel, IgnoreLocation);
}

void CheckSoloCluesCommand::Execute(ModelCommandContext& context) {
    SoloClueModel->RefreshMissions(*Velmora, context, *CashierModel, *CaseContainerModel);
}

DESCRIBE(CancelLocationChallengeStreakCommand) {
    type.Base<ModelCommand>().FIELDS(MissionSet, SoloClueModel, Cashier);
}

void CancelLocationChallengeStreakCommand::Execute(ModelCommandContext& context) {
    SoloClueMissionSet& set = *MissionSet;
    if (set.LastMissionResultSolved) return;
    set.LastMissionResultSolved = true;
    // The streak must be zero before the next line, because GetStreakDifficulty reads it to choose
    // the difficulty of the new battle.
    set.WinStreak = 0;
    SoloClueModel->GenerateMission(context, set, set.GetStreakDifficulty(context.ContentManager), *Cashier);
}

DESCRIBE(ContinueLocationChallengeStreakCommand) {
    type.Base<ModelCommand>().FIELDS(MissionSet, SoloClueModel, Cashier);
}

std::optional<Refusal> ContinueLocationChallengeStreakCommand::Check(const CheckContext& context) const {
    // A result that is already solved is accepted whatever the player can afford, since Execute
    // then returns before it pays.
    if (MissionSet->LastMissionResultSolved) return std::nullopt;
    const Config& config = GetConfig(context.ContentManager);
    if (Cashier->CanAfford(config.LocationChallengeCurrencyType, config.LocationChallengeContinuePrice, context.Time)) {
        return std::nullopt;
    }
    return Refuse(NotEnoughCurrency, "Not enough currency");
}

void ContinueLocationChallengeStreakCommand::Execute(ModelCommandContext& context) {
    RequireAccepted(context);
    SoloClueMissionSet& set = *MissionSet;
    if (set.LastMissionResultSolved) return;
    const Config& config = GetConfig(context.ContentManager);
    const CurrencyType currency = config.LocationChallengeCurrencyType;
    const int32_t price = config.LocationChallengeContinuePrice;

    Cashier->Pay(currency, price, CurrencyTarget::LocationChallengeContinue, context.Time);
    set.LastMissionResultSolved = true;
    // The factor of the lost battle is multiplied again, so continues in a row compound: from 1,
    // with a configured 1.5, they give 1.5 and then 2.25.
    const FixedPoint factor = set.OpponentDifficultyFactor * config.ContinueStreakOpponentDifficultyFactor;
    // The difficulty is that of the lost battle, which stays in NextMission until GenerateMission
    // replaces it.
    SoloClueModel->GenerateMission(context, set, set.NextMission->Difficulty, *Cashier, factor);
}

DESCRIBE(ForceRefreshLocationMissionCommand) {
    type.Base<ModelCommand>().FIELDS(SoloClueModel, CashierModel, Player);
}

ForceRefreshLocationMissionCommand::ForceRefreshLocationMissionCommand(ModelRef<class SoloClueModel> soloClues,
                                                                       ModelRef<class CashierModel> cashier,
                                                                       ModelRef<PlayerModel> player,
                                                                       std::string_view setId)
    : SoloClueModel(soloClues),
      CashierModel(cashier),
      Player(player),
      _mission(soloClues->MissionSets.Find([&](const auto& set) { return set->Id == setId; })) {}

void ForceRefreshLocationMissionCommand::Execute(ModelCommandContext& context) {
    // Empty after default construction, or when no set had the given id.
    if (!_mission) return;
    // The set is left alone only if both of its first two milestone entries still exist; the third
    // is not looked at.
    if (CashierModel->GetRewardEntryById(_mission->Ms1RewardEntryId) &&
        CashierModel->GetRewardEntryById(_mission->Ms2RewardEntryId)) {
        return;
    }
    SoloClueModel->RefreshMissionForLocation(context, _mission->MapLocationId, *CashierModel);
}

}  // namespace Velmora::Model
