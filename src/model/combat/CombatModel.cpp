/*
 * Sets up a battle and moves it from wave to wave. `StartEncounter` clears the previous battle,
 * seeds the generators and places both sides; `ActionWaveVictory` swaps the beaten enemies for the
 * next wave. Both are built from the same small steps, which change `Teams` and `Units` and append
 * to `TurnActions`, the script that a replay reads back. A team must exist before its units, and a
 * unit's index is its position in `Units`, so the order of the calls matters.
 */
#include "model/combat/CombatModel.h"

#include "core/types/Describe.h"
#include "model/character/CharacterModel.h"
#include "model/character/CharacterStatsModel.h"
#include "model/combat/ai/CombatAI.h"
#include "model/content/Config.h"
#include "model/content/TutorialTables.h"
#include "service/host/ModelManager.h"

namespace Velmora::Model {

// `CombatAI`, the clock settings and the forfeit flag are left out; `Reset` sets them again when a
// loaded battle is resumed.
DESCRIBE(CombatModel) {
    type.Base<Model>().FIELDS(CombatRandom, InternalRandom, AiRandom, MissionId, MissionRefId, Teams, Units,
                              TurnActions, TurnIndex, CurrentPlayerUnit, CurrentWave, CurrentEncounter, CaseProgression,
                              DailyDungeonModel, SoloClueModel, SoloClueMission, FTUEBattlesModel, FTUEBattle,
                              HVTMissionId, HVTSynced, TurnCount, MaxTurnCount, StartTime, MaxTime, CurrentBattleType,
                              Victory, PreMoment, CurrentResumeIndex, CurrentResumeReturnIndex);
}

Shared<VelmoraModel> CombatModel::RootOf(ModelCommandContext& context) {
    const auto* host = dynamic_cast<const Lumo::Sdk::ModelManager*>(&context.ModelService);
    return host ? host->Primary().As<VelmoraModel>() : nullptr;
}

CombatModel& CombatModel::GetOrCreate(VelmoraModel& root, ModelCommandContext& context) {
    if (!root.Combat) root.Combat = context.ModelService.Create<CombatModel>();
    return *root.Combat;
}

void CombatModel::StartEncounter(Encounter encounter, ModelCommandContext& context, CombatMissionType battleType) {
    const IContentManager& content = context.ContentManager;
    // Empties `Teams` and `Units`, whose sizes give the new indices. The script is cleared
    // separately below, because `ResumeEncounter` also calls `Reset` and still needs it.
    Reset(content, battleType);
    CurrentEncounter = New<Encounter>(std::move(encounter));
    CurrentEncounter->SavePlayerTeamXpAndLevel();
    TurnActions.clear();

    // Reads the seed of `CurrentEncounter`, so that must be set by now. `AiRandom` starts from the
    // same number as `CombatRandom` but is a separate generator, so its draws do not shift the
    // rolls of skills.
    const int32_t seed = SeedGenerators();
    AiRandom = RandomModel(seed);
    Record({.Type = ActionType::InitializeCombat, .Random = seed});
    // Recorded before the teams, so a replay of this first step finds no enemies to clear.
    SetWave();
    for (const bool isPlayer : {true, false}) {
        Record({.Type = ActionType::DefineTeam, .PlayerControlled = isPlayer});
        AddTeam(isPlayer);
    }
    // The player's units come first, so their indices hold when a later wave replaces the enemies.
    DefineUnits(Team::Player, content, Recording::On);
    DefineUnits(Team::Enemy, content, Recording::On);
    SpawnUnits(Team::Player);
    SpawnUnits(Team::Enemy);
    ActionCombatReady();
}

// Needs a further wave, since `DefineUnits` reads `EnemyWaves[CurrentWave]` after the increase:
// with 3 waves, `CurrentWave` may be 0 or 1 on entry, but not 2.
void CombatModel::ActionWaveVictory(const IContentManager& content) {
    Record({.Type = ActionType::WaveVictory, .WaveIndex = CurrentWave});
    PreMoment = false;
    ++CurrentWave;
    ApplySkills(SkillTriggerType::OnEndWave);

    const List<Shared<Unit>>& beaten = Teams[Team::Enemy].Units;
    // Must precede `ClearUnits`, which empties the list that `beaten` refers to.
    for (int i = beaten.Count() - 1; i >= 0; --i) {
        Record({.Type = ActionType::UnitDespawn, .TeamIndex = Team::Enemy, .UnitIndex = beaten[i]->Index});
    }
    ClearUnits(Team::Enemy);
    SetWave();
    DefineUnits(Team::Enemy, content, Recording::On);
    SpawnUnits(Team::Enemy);
    ActionCombatReady();
}

OptionalText CombatModel::GetCharacterId(int32_t unit) const {
    return Units.HasIndex(unit) ? Units[unit]->Id : OptionalText();
}

OptionalText CombatModel::GetCharacterVisualId(int32_t unit) const {
    return Units.HasIndex(unit) ? Units[unit]->VisualId : OptionalText();
}

// The last entry is the side after the target's, wrapping round: a target on team 0 gives (0 + 1)
// mod 2 = 1, one on team 1 gives 2 mod 2 = 0. For a skill aimed at a friend that is the opposing
// side, for one aimed at a foe the user's own.
SkillParties CombatModel::PartiesOf(const Unit& user, const Unit& target) const {
    return {user.Stats, Teams[user.Team].UnitStats, target.Stats, Teams[target.Team].UnitStats,
            Teams[Remainder(target.Team + 1, Teams.Count())].UnitStats};
}

void CombatModel::Reset(const IContentManager& content, CombatMissionType battleType) {
    CombatAI = New<class CombatAI>(content);
    _actionClockMax = GetConfig(content).CombatTurnClockMax;
    _actionClockTurn = GetConfig(content).CombatTurnClockTurn;
    _isActionForfeitInQueue = false;
    CurrentBattleType = battleType;
    Teams.clear();
    Units.clear();
    TurnIndex = 1;
    CurrentWave = 0;
}

// The first draw from `InternalRandom` seeds `CombatRandom`. A replay calls this again and takes
// the seed from the encounter, not from the recorded step.
int32_t CombatModel::SeedGenerators() {
    InternalRandom = RandomModel::FromTime(CurrentEncounter->RandomSeed);
    const int32_t seed = InternalRandom->Next(INT32_MAX);
    CombatRandom = RandomModel(seed);
    return seed;
}

void CombatModel::AddTeam(bool isPlayerControlled) {
    // `Teams` is read before the new team joins it: the first call gives index 0 and `IsPlayer`,
    // the second gives index 1 without it.
    Teams.Add({.IsPlayer = Teams.empty(), .IsPlayerControlled = isPlayerControlled, .Index = Teams.Count()});
}

void CombatModel::SetWave() {
    Record({.Type = ActionType::SetWave, .WaveIndex = CurrentWave});
    PreMoment = true;
}

void CombatModel::DefineUnits(int32_t team, const IContentManager& content, Recording recording) {
    const auto& characters = team == Team::Player ? CurrentEncounter->PlayerCharacters
                                                  : CurrentEncounter->EnemyWaves[CurrentWave].EnemyCharacters;
    for (const Shared<CharacterModel>& character : characters) {
        Unit& unit = AddUnit(*character, Teams[team], content);
        if (recording == Recording::On) {
            Record({.Type = ActionType::DefineUnit,
                    .TeamIndex = team,
                    .UnitIndex = unit.Index,
                    .CharacterId = unit.Stats->CharacterId.FinalValue().ToInt32()});
        }
        // A unit whose skill is missing stays on the field with the skills before it.
        for (const SkillModel& skill : character->StatsModel->Skills) {
            if (!skill.Skill) throw Exception("Skill is null, character: " + character->Id);
            unit.Skills.Add(skill.Skill);
            if (recording == Recording::Off) continue;
            Record({.Type = ActionType::DefineSkill,
                    .UnitIndex = unit.Index,
                    .SkillIndex = unit.Skills.Count() - 1,
                    .SkillId = skill.Skill->Id()});
        }
    }
}

Unit& CombatModel::AddUnit(CharacterModel& character, Team& team, const IContentManager& content) {
    character.UpdateStats(content);
    CharacterStats& stats = *character.StatsModel->Stats;
    // Applies to both sides, and scales both values alike to keep their ratio: 150 of 200 with a
    // multiplier of 10 becomes 1500 of 2000.
    stats.MaxHealth.Value *= CurrentEncounter->HealthMultiplier;
    stats.Health.Value *= CurrentEncounter->HealthMultiplier;
    if (CurrentEncounter->FullEnergy) stats.Energy.Value = stats.MaxEnergy.Value;
    // The first unit added leads, so this must run before the unit joins `team.Units`. `LeaderOf`
    // looks for this role.
    stats.Role.Value = static_cast<int32_t>(team.Units.empty() ? CharacterRole::Leader : CharacterRole::None);
    stats.TeamIndex.Value = team.Index;

    const Shared<Unit> unit = New<Unit>();
    unit->Id = character.Id;
    unit->VisualId = character.VisualId;
    unit->Team = team.Index;
    // The counts before the unit is added are its positions. With 3 player units, the first enemy
    // of each wave gets `Index` 3 and `IndexWithinTeam` 0.
    unit->IndexWithinTeam = team.Units.Count();
    unit->Index = Units.Count();
    unit->Rarity = character.Progression->Rarity;
    unit->Level = character.Progression->Level;
    unit->PowerRating = character.GetPowerRating(content);
    unit->CharacterModelRefId = character.RefId;
    // Shared with the character, not copied: changes to the unit's stats in battle are changes to
    // the character's.
    unit->Stats = character.StatsModel->Stats;
    unit->LastTurnIndex = TurnIndex;
    unit->FollowGrantedSkills();

    Units.Add(unit);
    team.Units.Add(unit);
    team.UnitStats->Add(unit->Stats);
    return *unit;
}

void CombatModel::SpawnUnits(int32_t team) {
    for (const Shared<Unit>& unit : Teams[team].Units) {
        // The step gets its own copy of the stats, because the live ones go on changing while the
        // script must keep the values at the spawn.
        Record({.Type = ActionType::UnitSpawn,
                .UnitIndex = unit->Index,
                .CharacterStats = New<CharacterStats>(*unit->Stats),
                .UnitLevel = unit->Level,
                .UnitRarity = unit->Rarity});
    }
    for (const Shared<Unit>& unit : Teams[team].Units) {
        Record({.Type = ActionType::UnitMoveToCombat, .UnitIndex = unit->Index});
    }
    Record({.Type = ActionType::WaitForMovingUnits});
}

// Units, team list and team stats must be cleared together; stats left behind would still count in
// the checks for taunts and stealth.
void CombatModel::ClearUnits(int32_t team) {
    Units.RemoveAll([team](const Shared<Unit>& unit) { return unit->Team == team; });
    Teams[team].Units.clear();
    Teams[team].UnitStats->clear();
}

void CombatModel::ActionCombatReady() {
    Record(
        {.Type = ActionType::CombatReady, .WaveIndex = CurrentWave, .WaveCount = CurrentEncounter->EnemyWaves.Count()});
}

}  // namespace Velmora::Model
