/*
 * Sets up a street mission's or a tutorial's battle on the root's combat model. Each command plans
 * its enemy waves twice: in the check, where broken content fails before the root has changed, and
 * again when it runs. Running gathers the team and the plan first, then fetches or creates the
 * combat model, notes on it and on the root what the battle belongs to, and last hands an
 * encounter to StartEncounter.
 */
#include "model/combat/commands/BeginCommands.h"

#include "core/types/Describe.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/combat/CombatModel.h"
#include "model/content/CharacterTables.h"
#include "model/economy/CashierModel.h"
#include "model/missions/MissionRules.h"
#include "model/missions/solo/SoloClueMission.h"
#include "model/missions/solo/SoloClueModel.h"
#include "model/tutorial/FTUEBattlesModel.h"

namespace Velmora::Model {
namespace {

using BattleType = VelmoraModel::CombatMissionType;

/// Unlike the battles of cases and dungeons, these take no random character for an unknown id.
PlannedWave PlanWave(const List<std::string>& ids, const List<int32_t>& levels, const List<int32_t>& rarities,
                     const IContentManager& content) {
    // The row found is dropped. The lookup is there to fail on an unknown id before a wave is
    // planned with it.
    for (const std::string& id : ids) content.Table<CharactersList>().Get(id);
    return {ids, levels, rarities, content};
}

// A mission without opponents or a tutorial battle without rows is refused here with a text, while
// broken content throws during planning.
std::optional<Refusal> RefuseWithoutWaves(const List<PlannedWave>& waves) {
    if (!waves.empty()) return std::nullopt;
    return Refuse(NoBattle, "A battle needs at least one wave");
}

Encounter Muster(List<Shared<CharacterModel>> team, const List<PlannedWave>& waves, ModelCommandContext& context) {
    // The seed is the command's own time, so a repeat with the same context time gets the same
    // seed.
    Encounter encounter{.RandomSeed = context.Time, .PlayerCharacters = std::move(team)};
    for (const PlannedWave& wave : waves) {
        encounter.EnemyWaves.Add(wave.Create(context));
        // back() is the wave just added, so each enemy's stats are updated once, right after its
        // wave is created.
        for (const auto& enemy : encounter.EnemyWaves.back().EnemyCharacters)
            enemy->UpdateStats(context.ContentManager);
    }
    return encounter;
}

}  // namespace

DESCRIBE(BeginCombatCommand) {
    type.Base<CombatCommand>().FIELDS(PlayerCharacterRefIds, Inventory, SoloClueModelDynamic, SoloClueMissionDynamic,
                                      Cashier, BattleScene, LoanedCharacterId, LoanedCharacterLevel,
                                      LoanedCharacterRarity);
}

BeginCombatCommand::BeginCombatCommand(ModelRef<VelmoraModel> root, List<int64_t> team,
                                       ModelRef<SoloClueMission> mission, ModelRef<CharacterInventoryModel> inventory,
                                       ModelRef<SoloClueModel> soloClueModel, ModelRef<CashierModel> cashier,
                                       OptionalText battleScene, OptionalText loanedId, int32_t loanedLevel,
                                       int32_t loanedRarity)
    : CombatCommand(root),
      PlayerCharacterRefIds(std::move(team)),
      Inventory(inventory),
      SoloClueModelDynamic(soloClueModel),
      SoloClueMissionDynamic(mission),
      Cashier(cashier),
      BattleScene(std::move(battleScene)),
      LoanedCharacterId(std::move(loanedId)),
      LoanedCharacterLevel(loanedLevel),
      LoanedCharacterRarity(loanedRarity) {}

std::optional<Refusal> BeginCombatCommand::Check(const CheckContext& context) const {
    const SoloClueMission& mission = *SoloClueMissionDynamic;
    if (auto refusal = StartCostRefusal(*Cashier, mission.CostType, mission.Cost, context.Time)) return refusal;
    if (auto refusal = TeamRefusal(*Inventory, PlayerCharacterRefIds)) return refusal;
    if (!LoanedCharacterId.IsNull()) {
        // The curve is dropped. Asking for it makes a loan with an unusable level or rarity fail
        // in the check rather than halfway through the setup.
        CharacterProgressionModel::GetCurve(LoanedCharacterLevel, LoanedCharacterRarity, context.ContentManager);
    }
    return RefuseWithoutWaves(PlanWaves(context.ContentManager));
}

List<PlannedWave> BeginCombatCommand::PlanWaves(const IContentManager& content) const {
    const SoloClueMission& mission = *SoloClueMissionDynamic;
    List<PlannedWave> waves;
    // The three lists run in parallel, one entry for each wave, and Opponents sets the count. With
    // two entries there, i takes 0 and 1, so levels and rarities need at least two as well.
    for (int i = 0; i < mission.Opponents.Count(); ++i) {
        waves.Add(
            PlanWave(mission.Opponents.At(i), mission.OpponentLevels.At(i), mission.OpponentRarities.At(i), content));
    }
    return waves;
}

void BeginCombatCommand::ExecuteCombatCommand(ModelCommandContext& context) {
    const SoloClueMission& mission = *SoloClueMissionDynamic;
    auto team = Inventory->GetTeam(PlayerCharacterRefIds);
    const bool hasLoan = !LoanedCharacterId.IsNull();
    // Planned before GetOrCreate, so that content that throws does not leave a half set up battle
    // on the root.
    const List<PlannedWave> waves = PlanWaves(context.ContentManager);

    CombatModel& combat = CombatModel::GetOrCreate(*Velmora, context);
    combat.SoloClueModel = SoloClueModelDynamic;
    combat.SoloClueMission = SoloClueMissionDynamic;
    // CombatReadyCommand picks the payment by this type and finds the mission by the id below, so
    // the two must be set together.
    Velmora->CurrentBattleType = BattleType::SoloClueMission;
    Velmora->CurrentBattleRefId = mission.RefId;
    Velmora->CurrentBattleScene = BattleScene;
    // Appended after the player's own characters, so the leader stays at index 0. With a team of
    // three, the loan gets index 3.
    if (hasLoan) {
        team.Add(CharacterModel::CreateForBattle(context, LoanedCharacterId, LoanedCharacterLevel,
                                                 LoanedCharacterRarity, {}, true));
    }
    Encounter encounter = Muster(team, waves, context);
    combat.StartEncounter(std::move(encounter), context, BattleType::SoloClueMission);
}

DESCRIBE(BeginFTUECombatCommand) {
    type.Base<CombatCommand>().FIELDS(PlayerCharacterRefIds, Inventory, FTUEBattlesModelDynamic, FTUEBattle, Cashier,
                                      BattleScene);
}

// The rows are looked up by id here, once, and then travel as a field, so the check and the
// execution work on the same rows. `battles` is dereferenced for this and must be set.
BeginFTUECombatCommand::BeginFTUECombatCommand(ModelRef<VelmoraModel> root, List<int64_t> team,
                                               std::string_view battleId, ModelRef<CharacterInventoryModel> inventory,
                                               ModelRef<FTUEBattlesModel> battles, ModelRef<CashierModel> cashier,
                                               OptionalText battleScene)
    : CombatCommand(root),
      PlayerCharacterRefIds(std::move(team)),
      Inventory(inventory),
      FTUEBattlesModelDynamic(battles),
      FTUEBattle(battles->GetFTUEBattleDetailsForId(battleId)),
      Cashier(cashier),
      BattleScene(std::move(battleScene)) {}

std::optional<Refusal> BeginFTUECombatCommand::Check(const CheckContext& context) const {
    if (auto refusal = TeamRefusal(*Inventory, PlayerCharacterRefIds)) return refusal;
    return RefuseWithoutWaves(PlanWaves(context.ContentManager));
}

List<PlannedWave> BeginFTUECombatCommand::PlanWaves(const IContentManager& content) const {
    return FTUEBattle.Select([&](const Shared<FTUEBattles>& row) {
        return PlanWave(row->GetEnemyID(), row->GetEnemyLevel(), row->GetEnemyRarity(), content);
    });
}

void BeginFTUECombatCommand::ExecuteCombatCommand(ModelCommandContext& context) {
    const auto team = Inventory->GetTeam(PlayerCharacterRefIds);
    const List<PlannedWave> waves = PlanWaves(context.ContentManager);

    CombatModel& combat = CombatModel::GetOrCreate(*Velmora, context);
    combat.FTUEBattlesModel = FTUEBattlesModelDynamic;
    combat.FTUEBattle = FTUEBattle;
    Velmora->CurrentBattleType = BattleType::FTUEBattle;
    // This is the id of the model that holds the tutorial's battles, not of the one battle, which
    // is told by the rows set above.
    Velmora->CurrentBattleRefId = FTUEBattlesModelDynamic.RefId();
    Velmora->CurrentBattleScene = BattleScene;
    Encounter encounter = Muster(team, waves, context);
    combat.StartEncounter(std::move(encounter), context, BattleType::FTUEBattle);
}

}  // namespace Velmora::Model
