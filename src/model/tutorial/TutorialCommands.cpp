/*
 * Wraps the tutorial models in commands, some for start-up and some for play. At start-up the
 * steps are loaded, the battles are loaded with a fresh reward, and the steps are then synced to a
 * checkpoint. During play, Check looks for what would make a command fail, and Execute then
 * changes the models. The battle command relies on the order of booking the outcome, emptying the
 * waiting reward and pulling the next one.
 */
#include "model/tutorial/TutorialCommands.h"

#include "core/text/Strings.h"
#include "core/types/Describe.h"
#include "model/combat/CombatModel.h"
#include "model/combat/ai/CombatAI.h"
#include "model/economy/CashierModel.h"
#include "model/tutorial/FTUEBattlesModel.h"
#include "model/tutorial/FTUEModel.h"

namespace Velmora::Model {

DESCRIBE(FetchFTUEStepsCommand) {
    type.Base<ModelCommand>().FIELDS(FTUEModel);
}

void FetchFTUEStepsCommand::Execute(ModelCommandContext& context) {
    FTUEModel->Init(context);
}

DESCRIBE(FetchFTUEBattlesCommand) {
    type.Base<ModelCommand>().FIELDS(FTUEBattlesModel, Cashier);
}

void FetchFTUEBattlesCommand::Execute(ModelCommandContext& context) {
    for (const auto& entry : Cashier->GetUnconsumedRewardEntries()) {
        if (entry->RewardSource != RewardSource::FTUE) continue;
        Cashier->ForceRemoveReward(entry->Id);
        // An id left here would name an entry that is gone, and would also keep Init from pulling
        // a new reward.
        FTUEBattlesModel->ResetRewardEntriesPostFTUEBattleCompletion();
    }
    FTUEBattlesModel->Init(context, *Cashier);
}

DESCRIBE(SyncFTUEStepsToCheckpointCommand) {
    type.Base<ModelCommand>().FIELDS(FTUEModel, Cashier);
}

void SyncFTUEStepsToCheckpointCommand::Execute(ModelCommandContext& context) {
    // Reads the live progress on every call, so the same test gives another answer before and
    // after the sync.
    const auto isCompleted = [&](const auto& step) { return FTUEModel->IsCompleted(*step); };
    // Has to be taken before the sync. A step with a reward that is open now and finished
    // afterwards was skipped, so its reward was not collected in play.
    const auto unearned = context.ContentManager.Table<FTUEList>().Where(
        [&](const auto& step) { return !step->Reward.empty() && !isCompleted(step); });
    FTUEModel->SyncRemainingStepsToCheckpoint();
    // Only raises the flag; one left from an earlier start stays until
    // ResetPostFTUEUnconsumedRewardConsumeCommand clears it.
    if (unearned.Any(isCompleted)) FTUEModel->HasUnconsumedRewards = true;
}

DESCRIBE(ResetPostFTUEUnconsumedRewardConsumeCommand) {
    type.Base<ModelCommand>().FIELDS(FTUEModel);
}

void ResetPostFTUEUnconsumedRewardConsumeCommand::Execute(ModelCommandContext&) {
    FTUEModel->HasUnconsumedRewards = false;
}

DESCRIBE(MarkFTUEStepCompleteCommand) {
    type.Base<ModelCommand>().FIELDS(FTUEModel, CombatModel, Id);
}

MarkFTUEStepCompleteCommand::MarkFTUEStepCompleteCommand(ModelRef<class FTUEModel> tutorial,
                                                         const Shared<class CombatModel>& combat, std::string id)
    : FTUEModel(tutorial), Id(std::move(id)) {
    // Outside a battle the reference stays unset, which Check tests before a move is forced.
    if (combat) CombatModel = combat;
}

std::optional<Refusal> MarkFTUEStepCompleteCommand::Check(const CheckContext&) const {
    if (auto refusal = FTUEModel->RefuseWithoutStep()) return refusal;
    const auto step = FTUEModel->CurrentStep();
    // Another id is accepted here, because Execute ignores it. A runner without a skill needs no
    // battle.
    if (step->Id != Id || !Strings::Contains(step->PostRunner, "ApplySkill")) return std::nullopt;
    if (!CombatModel.Ref()) {
        return Refuse("LOC_ERROR_TUTORIAL_OVER",
                      "Trying to force AI to use a skill in combat using a post-runner when the Combat Model is null");
    }
    // Throws for a runner whose numbers are not numbers.
    ForcedMove(step->PostRunner);
    return std::nullopt;
}

void MarkFTUEStepCompleteCommand::Execute(ModelCommandContext& context) {
    RequireAccepted(context);
    // Refers to a step in the remaining list, so everything that reads it must come before
    // MarkCurrentFTUEDone.
    const FTUE& step = *FTUEModel->CurrentStep();
    if (step.Id != Id) return;
    // The count is taken before this step is added: the first step is recorded with 0, and one
    // that follows two finished steps with 2.
    context.AnalyticsManager.Analytics().RecordField("FTUE",
                                                     Format("{0}-{1}", Id, FTUEModel->CompletedFTUESteps->Count()));
    if (Strings::Contains(step.PostRunner, "ApplySkill")) {
        // A runner that mentions the skill but has another shape gives no move, and the step is
        // finished all the same.
        if (const auto move = ForcedMove(step.PostRunner)) CombatModel->CombatAI->Override(*move);
    }
    FTUEModel->MarkCurrentFTUEDone();
}

/// "ApplySkill_<target>_<skill>" dictates the enemy's next move. Other runners are for the screens.
std::optional<Move> MarkFTUEStepCompleteCommand::ForcedMove(std::string_view runner) {
    const List<std::string> pieces = Strings::Split(runner, '_');
    // "ApplySkill_2_1" splits into three pieces and gives the move {2, 1}. A bare "ApplySkill" is
    // one piece and gives none.
    if (pieces.Count() != 3) return std::nullopt;
    return Move{Strings::ParseInt(pieces[1]), Strings::ParseInt(pieces[2])};
}

DESCRIBE(MarkFTUEBattleCompleteCommand) {
    type.Base<ModelCommand>().FIELDS(CombatModel, FTUEBattlesModel, Cashier, FTUEBattles);
}

std::optional<Refusal> MarkFTUEBattleCompleteCommand::Check(const CheckContext&) const {
    const bool victory = CombatModel->Victory;
    if (auto refusal = FTUEBattlesModel->CompletionRefusal(victory, FTUEBattles, *Cashier)) return refusal;
    // A win books the battle. After a defeat there must be one booked before.
    if (!victory && FTUEBattlesModel->CompletedFTUEBattles->empty()) {
        return Refuse("LOC_ERROR_TUTORIAL_OVER", "FTUEBattle is not yet completed!");
    }
    return std::nullopt;
}

void MarkFTUEBattleCompleteCommand::Execute(ModelCommandContext& context) {
    RequireAccepted(context);
    auto& battles = *FTUEBattlesModel;
    const int32_t bonus = battles.CompleteCombat(CombatModel->Victory, FTUEBattles, context, *Cashier);
    // CompleteCombat returns the bonus after a defeat too, so the outcome has to be tested here.
    if (CombatModel->Victory) CombatModel->ApplyBattleXp(context, bonus);

    const OptionalText& id = FTUEBattles.front()->Id;
    // After a win the last booked id is this battle's. After a defeat it is an earlier one, as
    // Check refuses a battle that is already booked, so the waiting reward is kept for the next
    // attempt.
    if (id != battles.CompletedFTUEBattles->back()) return;

    context.AnalyticsManager.Analytics().RecordField("FTUEBattle", id);
    // Without this the next call would see a waiting reward and return without pulling.
    battles.ResetRewardEntriesPostFTUEBattleCompletion();
    battles.SetRewardEntriesForNextFTUEBattle(context, *Cashier);
}

}  // namespace Velmora::Model
