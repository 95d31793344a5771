/*
 * Takes a player's request to fight through a raid and back as a chain of commands. The first is
 * published under the raid's id, the second runs on the raid and either admits or refuses the
 * sender, and on admission the third sets up the combat model on the player's side. The player's
 * model references travel through the whole chain, because the raid does not use them itself but
 * the last link needs them to build the battle.
 */
#include "model/missions/raids/RaidBattleCommands.h"

#include "core/types/Describe.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/combat/CombatModel.h"
#include "model/combat/ai/CombatAI.h"
#include "model/combat/commands/RaidReports.h"
#include "model/economy/CashierModel.h"
#include "model/missions/MissionRules.h"

namespace Velmora::Model {
namespace {

/// The next link of the chain, with the fields that all of them carry.
template <class Next>
Next PassOn(const auto& request, int64_t time) {
    // The fields are matched by name, so every link must have all of these. Time is an argument
    // because the first command has no such field; anything else in the new link keeps its default
    // until the caller sets it.
    Next next;
    next.Velmora = request.Velmora;
    next.HVTModelId = request.HVTModelId;
    next.PlayerCharacterRefIds = request.PlayerCharacterRefIds;
    next.Inventory = request.Inventory;
    next.Cashier = request.Cashier;
    next.BattleScene = request.BattleScene;
    next.Time = time;
    return next;
}

// Skips no target and keeps the raid's order, so positions in the wave match those in `Targets`,
// by which the raid books damage.
EnemyWave CreateTargets(ModelCommandContext& context, const List<HVTMissionSharedModel::Target>& targets) {
    EnemyWave wave;
    for (const auto& target : targets) {
        const StatOverrides stats = HVTMissionSharedModel::GetStatOverrides(target);
        wave.EnemyCharacters.Add(
            CharacterModel::CreateForBattle(context, target.CharacterID, target.Level, target.Rarity, stats));
    }
    return wave;
}

}  // namespace

DESCRIBE(BeginHVTCombatCommand) {
    type.Base<ModelCommand>().FIELDS(Velmora, HVTModelId, PlayerCharacterRefIds, Inventory, Cashier, BattleScene);
}

/// As every other battle, the team holds one copy of each character, all of them the player's.
std::optional<Refusal> BeginHVTCombatCommand::Check(const CheckContext&) const {
    return TeamRefusal(*Inventory, PlayerCharacterRefIds);
}

void BeginHVTCombatCommand::Execute(ModelCommandContext& context) {
    RequireAccepted(context);
    // The time is stamped here, and the raid judges by this value whether it has ended.
    context.PublishCommand(HVTModelId, PassOn<BeginHVTCombatCommandSharedCommand>(*this, context.Time));
}

DESCRIBE(BeginHVTCombatCommandSharedCommand) {
    type.Base<ISharedCommand>().FIELDS(Velmora, HVTModelId, PlayerCharacterRefIds, Inventory, Cashier, BattleScene,
                                       Time);
}

void BeginHVTCombatCommandSharedCommand::Execute(SharedCommandContext& context) {
    const auto raid = RaidOf(context, *this);
    // The pointer is tested first because the other conditions read through it, and membership
    // must hold before Admit looks up the sender's record.
    const bool mayFight = raid && raid->Participants.Contains(context.SenderId) &&
                          raid->GetRemainingAttempts(context.SenderId) > 0 && !raid->HasEnded(Time);
    if (mayFight) {
        Admit(context, *raid);
    } else {
        context.SendTrustedCommand(PassOn<HVTStartFailedCommand>(*this, Time));
    }
}

void BeginHVTCombatCommandSharedCommand::Admit(SharedCommandContext& context, HVTMissionSharedModel& raid) const {
    // The attempt is booked on admission, before the battle exists on the player's side.
    ++raid.Participants.At(context.SenderId)->Attempts;

    auto reply = PassOn<BeginCombatHVTSuccessfulCommand>(*this, Time);
    reply.HVTCostType = raid.CostType;
    reply.HVTCost = raid.Cost;
    reply.StartTime = raid.StartTime;
    reply.Targets = raid.Targets;
    // The limits travel with the targets, so the battle can be set up without reading the raid
    // again.
    reply.MaxTurns = raid.BattleTurnLimit;
    reply.MaxTime = raid.BattleTimeLimit;
    context.SendTrustedCommand(reply);
}

DESCRIBE(BeginCombatHVTSuccessfulCommand) {
    type.Base<TrustedCommand>().FIELDS(HVTCostType, HVTCost, StartTime, Targets, Velmora, HVTModelId,
                                       PlayerCharacterRefIds, Inventory, Cashier, BattleScene, Time, MaxTurns, MaxTime);
}

void BeginCombatHVTSuccessfulCommand::Execute(ModelCommandContext& context) {
    // Comes first, so that a missing cost is found before the combat model is touched.
    RequireStartCost(*Cashier, HVTCostType, HVTCost, Time);
    Encounter encounter{.RandomSeed = StartTime, .PlayerCharacters = Inventory->GetTeam(PlayerCharacterRefIds)};

    CombatModel& combat = CombatModel::GetOrCreate(*Velmora, context);
    encounter.EnemyWaves.Add(CreateTargets(context, Targets));
    // GetOrCreate can hand back the model of an earlier battle, so its raid fields, clock and turn
    // count are set afresh before the encounter starts.
    combat.HVTSynced = false;
    combat.HVTMissionId = HVTModelId;
    // The battle's own start. The command's StartTime is the raid's and serves only as the seed
    // above.
    combat.StartTime = context.Time;
    combat.TurnCount = 0;
    combat.MaxTurnCount = MaxTurns;
    combat.MaxTime = MaxTime;
    combat.StartEncounter(std::move(encounter), context, VelmoraModel::CombatMissionType::HVTMission);
    combat.CombatAI->SetCurrentAiLogic(CombatAI::HVTAIIID);
    Velmora->CurrentBattleType = VelmoraModel::CombatMissionType::HVTMission;
    Velmora->CurrentBattleScene = BattleScene;
}

DESCRIBE(HVTStartFailedCommand) {
    type.Base<TrustedCommand>().FIELDS(Velmora, HVTModelId, PlayerCharacterRefIds, Inventory, Cashier, BattleScene,
                                       Time);
}

}  // namespace Velmora::Model
