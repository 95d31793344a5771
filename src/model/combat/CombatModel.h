#pragma once

#include "model/RandomModel.h"
#include "model/VelmoraModel.h"
#include "model/combat/Encounter.h"
#include "model/combat/TurnAction.h"
#include "model/combat/Unit.h"

namespace Velmora::Model {

class CaseProgressionModel;
class CombatAI;
class SoloClueMission;
struct FTUEBattles;

namespace Upkeep {
struct Field;
}

/// A skill of the acting unit, and the unit at which it is aimed.
struct Move {
    int32_t TargetIndex = -1;
    int32_t SkillIndex = -1;

    bool operator==(const Move&) const = default;
};

/// The battle in progress: a function of its encounter and its commands, which records all that happens as a script for
/// the screens. After a load from storage it must be resumed, which rebuilds it from that script. See docs/combat.md.
class CombatModel : public Model {
public:
    using CombatMissionType = VelmoraModel::CombatMissionType;

    /// The rolls of skills and statuses. Nothing else draws from it, so the screens can repeat them.
    Optional<RandomModel> CombatRandom;
    /// Seeds the other two, and makes the random moves.
    Optional<RandomModel> InternalRandom;
    Optional<RandomModel> AiRandom;
    /// Not stored.
    Shared<class CombatAI> CombatAI;
    /// Part of the stored form, but nothing writes it.
    OptionalText MissionId;
    /// The daily dungeon's mission.
    int64_t MissionRefId = 0;
    List<Team> Teams;
    /// The player's units, which keep their indices, then the enemies of the current wave.
    List<Shared<Unit>> Units;
    List<TurnAction> TurnActions;
    /// Counts the ticks of the clock in which nobody acted, from 1.
    int32_t TurnIndex = 0;
    /// The unit that last waited for the player's choice.
    int32_t CurrentPlayerUnit = -1;
    int32_t CurrentWave = 0;
    Shared<Encounter> CurrentEncounter;

    // The mission that receives the outcome. After a load these are unattached until the battle is resumed.
    ModelRef<CaseProgressionModel> CaseProgression;
    ModelRef<class DailyDungeonModel> DailyDungeonModel;
    ModelRef<class SoloClueModel> SoloClueModel;
    ModelRef<class SoloClueMission> SoloClueMission;
    ModelRef<class FTUEBattlesModel> FTUEBattlesModel;
    Optional<List<Shared<FTUEBattles>>> FTUEBattle;

    // A raid, with its limits; 0 is no limit.
    Guid HVTMissionId;
    /// The enemies have the raid's health, and other players' damage reaches them.
    bool HVTSynced = false;
    /// The skill commands received.
    int32_t TurnCount = 0;
    int32_t MaxTurnCount = 0;
    int64_t StartTime = 0;
    int64_t MaxTime = 0;

    CombatMissionType CurrentBattleType = CombatMissionType::Unknown;
    bool Victory = false;
    /// From the setting of a wave until it is won.
    bool PreMoment = false;
    /// The next step to replay, and the step at which the replay last stopped.
    int32_t CurrentResumeIndex = -1;
    int32_t CurrentResumeReturnIndex = -1;

    // Setting up (CombatModel.cpp).

    /// For commands that carry no reference to it. Empty where the host has none.
    static Shared<VelmoraModel> RootOf(ModelCommandContext& context);
    /// The root's battle, which is created if there is none. A begin command makes all its checks before this.
    static CombatModel& GetOrCreate(VelmoraModel& root, ModelCommandContext& context);
    /// Places the first wave. The clock stands still until `SyncAfterCombatReady`.
    void StartEncounter(Encounter encounter, ModelCommandContext& context, CombatMissionType battleType);

    /// Absent for an index that names no unit.
    OptionalText GetCharacterId(int32_t unit) const;
    OptionalText GetCharacterVisualId(int32_t unit) const;
    const Shared<CharacterStats>& GetUnitStats(int32_t unit) const { return Units[unit]->Stats; }
    const List<Shared<ISkill>>& GetUnitSkills(int32_t unit) const { return Units[unit]->Skills; }
    /// The two units with their sides. The non-target team is the one that the target is not on.
    SkillParties PartiesOf(const Unit& user, const Unit& target) const;

    // Reading the script (TurnAction.cpp).

    bool IsNextAction(int32_t index, ActionType type) const;
    /// Copies the step at `index` and moves on, or returns false at the end. After a forfeit it skips to that step.
    bool DequeueAction(int32_t& index, TurnAction& action);
    bool IsActionForfeitInQueue() const { return _isActionForfeitInQueue; }

    // The clock and the turns (TurnFlow.cpp, TriggeredSkills.cpp).

    /// Fires the skills of the battle's start and runs the clock.
    void SyncAfterCombatReady(ModelCommandContext& context, CashierModel& cashier);
    /// Runs the clock until the player must choose, autoplay has made a move, or the battle is over.
    void AdvanceCombat(ModelCommandContext& context, CashierModel& cashier);
    /// The waiting unit's move. One that is not allowed passes the turn; a target that does not exist throws.
    void PerformPlayerSkill(int32_t targetIndex, int32_t skillIndex);
    /// Whether a unit waits for the player's move in this turn and has that skill, wherever it is aimed.
    bool AwaitsMoveWith(int32_t skillIndex) const;
    /// Hands both sides to the AI, plays the waiting unit's turn at random and runs the clock.
    void AdvanceAfterAutoplay(ModelCommandContext& context, CashierModel& cashier);
    void ActionChangeTeamControl(int32_t team, bool playerControlled);
    /// Takes another player's damage from the living enemies of a raid.
    void ActionHVTDamage(Guid originatorId, const OptionalText& originatorName, Guid hvtId,
                         const Optional<List<FixedPoint>>& enemyHealthChange);

    // What a unit may do (Targeting.cpp).

    /// Looks at energy, sides, confusion, taunts, stealth and conditions, but not at the skill's trigger.
    bool IsSkillUsable(const Unit& user, const Unit& target, const ISkill& skill) const;
    bool HasUsableSkill(const Unit& user, const Unit& target) const;
    bool HasUsableSkill(const Unit& user) const;
    /// Alive, neither disabled nor disabling, and with some usable skill.
    bool CanAct(const Unit& unit) const;
    /// By skill, then by target.
    List<Move> GetAllowedMoves(const Unit& unit) const;
    Optional<Move> SelectRandomSkillAndTarget(const Unit& attacker);

    // The end (Outcome.cpp).

    void ActionDefeat(ModelCommandContext& context, CashierModel& cashier);
    void ActionForfeit(ModelCommandContext& context, CashierModel& cashier);
    /// Shares the encounter's experience and the bonus among the player's own characters.
    void ApplyBattleXp(ModelCommandContext& context, int32_t missionBonus);
    int32_t GetXpPerCharacter(const IContentManager& content, int32_t missionBonus) const;

    // Resuming (Replay.cpp).

    void ResumeEncounter(const IContentManager& content, CombatMissionType battleType);
    /// Replays up to the next step that the screens must catch up with, and returns its index. Once that is the last
    /// index, do not call it again: it would replay the last step.
    int32_t RunResume(const IContentManager& content);

    static void Describe(TypeBuilder<CombatModel>& type);

private:
    enum class Recording : bool { Off, On };
    enum class Clock : bool { Stops, RunsOn };

    void Reset(const IContentManager& content, CombatMissionType battleType);
    /// Returns the seed of `CombatRandom`.
    int32_t SeedGenerators();
    void AddTeam(bool isPlayerControlled);
    void SetWave();
    void DefineUnits(int32_t team, const IContentManager& content, Recording recording);
    Unit& AddUnit(CharacterModel& character, Team& team, const IContentManager& content);
    void SpawnUnits(int32_t team);
    void ClearUnits(int32_t team);
    void ActionCombatReady();
    void ActionWaveVictory(const IContentManager& content);
    void Record(TurnAction action) { TurnActions.Add(std::move(action)); }

    Clock Tick(ModelCommandContext& context, CashierModel& cashier);
    int32_t CountLivingTeams();
    Shared<Unit> AdvanceClocks();
    Clock PlayTurn(Unit& unit);
    Optional<Move> ChooseAiMove(const Unit& unit);
    Clock SyncAutoplay();
    void ActionSetNextAttacker(const Unit& unit);
    void ActionTurnStart(Unit& unit);
    void ActionTurnEnd(Unit& unit);

    void UpdateAllowedTargets(const Unit& unit);
    int32_t FindRandomUsableSkill(const Unit& attacker, const Unit& target);

    // What the recorded steps do to the units, live and in a replay (UnitUpdates.cpp).
    int32_t GenerateRandomValue();
    Shared<ISkillContext> AllocateContext(const Unit& user, const Unit& target);
    Upkeep::Field UpkeepField();
    void StartTurn(Unit& unit);
    void EndTurn(Unit& unit);
    /// Does nothing when the unit cannot pay.
    void ActionUseSkill(Unit& unit, Move move, bool playerControlled, Recording recording = Recording::On);

    void ApplySkills(SkillTriggerType trigger);
    void ApplySkills(SkillTriggerType trigger, const Team& team);

    void ActionVictory(ModelCommandContext& context, CashierModel& cashier);
    void CompleteCombat(bool victory, ModelCommandContext& context, CashierModel& cashier);
    int32_t ReportToMission(bool victory, ModelCommandContext& context, CashierModel& cashier);

    void Replay(const TurnAction& step, const IContentManager& content);

    int32_t _actionClockMax = 0;
    int32_t _actionClockTurn = 0;
    bool _isActionForfeitInQueue = false;
};

}  // namespace Velmora::Model
