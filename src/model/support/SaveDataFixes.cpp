/*
 * Repairs saved progress that still lists an outdated tutorial step, by finishing the tutorial on
 * the player's behalf. Fixes() pairs an id with a test that only reads the model and a repair that
 * changes it. The repair works through the shared root in a fixed order: character, step list,
 * battles with their rewards, case, and last the completion flag. An exception on the way leaves
 * that flag unset, while the changes made before it remain in the model.
 */
#include "model/support/SaveDataFixes.h"

#include "model/VelmoraModel.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/content/Config.h"
#include "model/economy/CashierModel.h"
#include "model/inventory/Roster.h"
#include "model/missions/cases/CaseContainerModel.h"
#include "model/player/PlayerModel.h"
#include "model/tutorial/FTUEBattlesModel.h"
#include "model/tutorial/FTUEModel.h"

namespace Velmora::Model {
namespace {

constexpr std::string_view c_oldTutorialStep = "FTUE_Step_SecondBattle_TargetingSelection";
constexpr int32_t c_caseAfterTutorial = 2;

bool IsStuckInOldTutorial(const VelmoraModel& root) {
    const FTUEModel& tutorial = *root.FTUEModelDynamic;
    if (tutorial.isFTUEComplete) return false;
    // One sign is enough: the old step among the finished ones, or further back among those to
    // come.
    if (tutorial.CompletedFTUESteps && tutorial.CompletedFTUESteps->Contains(c_oldTutorialStep)) return true;
    // As the current step it does not count.
    const auto isOldStep = [](const auto& step) { return step->Id == c_oldTutorialStep; };
    // With the old step third in the list the index is 2 and the player counts as stuck; at the
    // front it is 0 and does not.
    return tutorial.RemainingFTUEList && tutorial.RemainingFTUEList->FindIndex(isOldStep) > 0;
}

void EnsurePlayerCharacter(VelmoraModel& root, ModelCommandContext& context) {
    const List<std::string> choices = GetConfig(context.ContentManager).GetPlayerCharacters();
    const OptionalText& chosen = root.Player->PlayerCharacterId;
    // A stored id that the config no longer offers is replaced just like an empty one.
    if (!chosen.empty() && choices.Contains(chosen)) return;
    GrantPlayerCharacter(context, choices.front(), *root.Player, *root.Cashier, *root.CharacterInventoryDynamic);
}

void WinRemainingBattles(FTUEBattlesModel& battles, CashierModel& cashier, ModelCommandContext& context) {
    const auto isWaiting = [](const auto& entry) {
        return entry->RewardSource == RewardSource::FTUE && !entry->IsConsumed();
    };
    // Init pulls a reward only while no id is waiting, so uncollected tutorial entries leave the
    // ledger and the waiting list is emptied first.
    for (const auto& entry : cashier.RewardEntries.Where(isWaiting)) {
        cashier.ForceRemoveReward(entry->Id);
        battles.ResetRewardEntriesPostFTUEBattleCompletion();
    }

    // Has to precede the loop, since it loads the rows and creates the list of won ids that the
    // loop adds to.
    battles.Init(context, cashier);
    // The remaining rows are worked out once, before the first pass, so booking an id does not
    // drop later waves of the same battle from the loop.
    for (const auto& wave : battles.GetRemainingFTUEBattles()) {
        if (!wave->RewardBoxID.empty()) {
            cashier.PullGachabox(context, {wave->RewardBoxID, CurrencySource::FTUE, RewardSource::FTUE});
        }
        battles.CompletedFTUEBattles->Add(wave->Id);
    }
    battles.ResetRewardEntriesPostFTUEBattleCompletion();
}

void OpenCase(int32_t caseId, CaseContainerModel& cases, CashierModel& cashier, ModelCommandContext& context) {
    cases.UpdateAvailableCases(context.ContentManager);
    if (!cases.CanSelect(caseId)) throw Exception("Case file not available");
    cases.SelectCase(caseId, context, cashier);
}

/// The tutorial of the versions before 4.0.0 cannot be continued, so the player gets all that it would have given.
void FinishOldTutorial(VelmoraModel& root, ModelCommandContext& context) {
    EnsurePlayerCharacter(root, context);
    root.FTUEModelDynamic->Init(context);
    WinRemainingBattles(*root.FTUEBattlesModelDynamic, *root.Cashier, context);
    OpenCase(c_caseAfterTutorial, *root.CaseContainerDynamic, *root.Cashier, context);
    // Init ran before this was set, so the remaining steps are still listed. The next
    // FTUEModel::Init finds the flag and moves them to the finished ones.
    root.FTUEModelDynamic->isFTUEComplete = true;
}

}  // namespace

const List<SaveDataFix>& Fixes() {
    // Built on the first call and kept, so the returned reference stays valid. An id that is
    // changed here counts as a new repair and is offered again.
    static const List<SaveDataFix> fixes{
        {"Fix_FTUE_Model_Migration_from_0.xx_to_4.0.0", IsStuckInOldTutorial, FinishOldTutorial},
    };
    return fixes;
}

}  // namespace Velmora::Model
