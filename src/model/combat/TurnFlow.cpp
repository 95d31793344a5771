/*
 * Drives a battle from one decision of the player to the next. `AdvanceCombat` repeats `Tick`,
 * which refreshes the teams' living flags, moves the action clocks, settles defeat, wave and
 * victory, and then plays the turn of the unit whose clock is fullest. The loop ends when a step
 * answers `Clock::Stops`: the battle is over, a player's unit waits for input, or autoplay pauses.
 * Commands then come in through `PerformPlayerSkill` or `AdvanceAfterAutoplay`, after which
 * `AdvanceCombat` has to run again. What happens is also recorded as steps, in the order in which
 * it took place.
 */
#include "model/combat/CombatModel.h"
#include "model/combat/ai/CombatAI.h"

namespace Velmora::Model {
namespace {

constexpr int c_maxTicks = 1600;

}  // namespace

void CombatModel::AdvanceCombat(ModelCommandContext& context, CashierModel& cashier) {
    for (int tick = 0; tick < c_maxTicks; ++tick) {
        if (Tick(context, cashier) == Clock::Stops) return;
    }
    // Every tick counts towards the limit, including one in which no clock is full and nobody
    // plays.
    throw ApplicationException(
        Format("Safety limit for combat ticks exceeded (no player actions for {0} turns).", c_maxTicks));
}

CombatModel::Clock CombatModel::Tick(ModelCommandContext& context, CashierModel& cashier) {
    const int32_t livingTeams = CountLivingTeams();
    // The clocks move before the outcome is checked, so they advance even in the tick that ends a
    // wave or the battle.
    const Shared<Unit> next = AdvanceClocks();

    // This flag is fresh because `CountLivingTeams` has just set it. Past this check, a count of 1
    // can only mean that the player's side is the one left.
    if (!Teams[Team::Player].IsAlive) {
        ActionDefeat(context, cashier);
        return Clock::Stops;
    }
    if (livingTeams == 1) {
        // Waves count from 0: with three waves, clearing wave 1 leads on to the next, and clearing
        // wave 2 gives 2 + 1 >= 3 and wins.
        if (CurrentWave + 1 >= CurrentEncounter->EnemyWaves.Count()) {
            ActionVictory(context, cashier);
            return Clock::Stops;
        }
        ActionWaveVictory(context.ContentManager);
        if (SyncAutoplay() == Clock::Stops) return Clock::Stops;
    }
    // `next` was picked before any wave victory above, and that same unit plays now.
    if (next) return PlayTurn(*next);

    Record({.Type = ActionType::AdvanceTurn});
    ++TurnIndex;
    return Clock::RunsOn;
}

int32_t CombatModel::CountLivingTeams() {
    for (Team& team : Teams) team.IsAlive = team.Units.Any([](const Shared<Unit>& unit) { return unit->IsAlive(); });
    return Teams.Count([](const Team& team) { return team.IsAlive; });
}

/// Returns the unit that is furthest past the clock's maximum, the earlier one in a tie; none if nobody has reached it.
Shared<Unit> CombatModel::AdvanceClocks() {
    Shared<Unit> best;
    for (const Shared<Unit>& unit : Units) {
        if (!unit->IsAlive()) continue;
        // All living clocks move in each tick, even when somebody is ready already. A unit that is
        // full but not picked keeps its clock and competes again in the next tick.
        unit->ActionClock += (unit->Stats->Speed.FinalValue() * _actionClockTurn / _actionClockMax).ToInt32();
        if (unit->ActionClock >= _actionClockMax && (!best || unit->ActionClock > best->ActionClock)) best = unit;
    }
    return best;
}

CombatModel::Clock CombatModel::PlayTurn(Unit& unit) {
    // A turn runs in a fixed order: targets, the clocks for display, the start upkeep, the move,
    // the end upkeep. A unit that cannot act skips only the move, so its end upkeep still runs.
    UpdateAllowedTargets(unit);
    ActionSetNextAttacker(unit);
    ActionTurnStart(unit);
    if (!CanAct(unit)) {
        ActionTurnEnd(unit);
        return Clock::RunsOn;
    }
    // A confused unit falls through to the AI even on a side that the player controls.
    if (Teams[unit.Team].IsPlayerControlled && !unit.IsConfused()) {
        CurrentPlayerUnit = unit.Index;
        // The start upkeep has run on the living units since the first update, so the targets are
        // worked out again before the player chooses.
        UpdateAllowedTargets(unit);
        Record({.Type = ActionType::PlayerInput, .UnitIndex = unit.Index});
        return Clock::Stops;
    }

    // A turn for which the AI finds no move is never ended, so its statuses do not expire.
    const Optional<Move> move = ChooseAiMove(unit);
    if (!move) return Clock::RunsOn;
    ActionUseSkill(unit, *move, false);
    ActionTurnEnd(unit);
    return SyncAutoplay();
}

Optional<Move> CombatModel::ChooseAiMove(const Unit& unit) {
    // A dictated move goes before both the random choice and the scored one, and taking it uses it
    // up.
    if (const Optional<Move> dictated = CombatAI->TakeOverride()) return dictated;
    return CombatAI->CurrentAi() < 0 ? SelectRandomSkillAndTarget(unit) : CombatAI->SelectSkillAndTarget(*this, unit);
}

/// In autoplay the clock stops after each move and each wave, for the screens to catch up.
CombatModel::Clock CombatModel::SyncAutoplay() {
    if (Teams[Team::Player].IsPlayerControlled) return Clock::RunsOn;
    Record({.Type = ActionType::AutoplaySync});
    return Clock::Stops;
}

bool CombatModel::AwaitsMoveWith(int32_t skillIndex) const {
    if (CurrentPlayerUnit == -1) return false;
    const Unit& user = *Units[CurrentPlayerUnit];
    // `CurrentPlayerUnit` stays set after the move is made, so it proves little by itself.
    // `StartTurn` stamps `LastTurnIndex` on a living unit, and once `TurnIndex` has moved on the
    // stamp no longer matches.
    return user.LastTurnIndex == TurnIndex && user.Skills.HasIndex(skillIndex);
}

void CombatModel::PerformPlayerSkill(int32_t targetIndex, int32_t skillIndex) {
    if (CurrentPlayerUnit == -1) return;
    Unit& user = *Units[CurrentPlayerUnit];
    // `AwaitsMoveWith` has to come first, as it ensures that the skill index is valid. A move that
    // is not allowed is left out, but the turn still ends. Target indices other than -1 must lie
    // within `Units`, which `UseSkillCommand::Check` sees to.
    const bool isAllowed = AwaitsMoveWith(skillIndex) && targetIndex != -1 &&
                           IsSkillUsable(user, *Units[targetIndex], *user.Skills[skillIndex]);
    if (isAllowed) ActionUseSkill(user, {targetIndex, skillIndex}, true);
    ActionTurnEnd(user);
}

void CombatModel::AdvanceAfterAutoplay(ModelCommandContext& context, CashierModel& cashier) {
    // Both sides go to the AI before the clock runs on, so that `PlayTurn` does not stop for input
    // and `SyncAutoplay` pauses after a move.
    ActionChangeTeamControl(Team::Enemy, false);
    ActionChangeTeamControl(Team::Player, false);
    if (Units.HasIndex(CurrentPlayerUnit)) {
        Unit& unit = *Units[CurrentPlayerUnit];
        if (const Optional<Move> move = SelectRandomSkillAndTarget(unit)) {
            ActionUseSkill(unit, *move, false);
            ActionTurnEnd(unit);
        }
    }
    AdvanceCombat(context, cashier);
}

void CombatModel::ActionChangeTeamControl(int32_t team, bool playerControlled) {
    Teams[team].IsPlayerControlled = playerControlled;
    Record({.Type = ActionType::ChangeTeamControl, .TeamIndex = team, .PlayerControlled = playerControlled});
}

void CombatModel::ActionHVTDamage(Guid originatorId, const OptionalText& originatorName, Guid hvtId,
                                  const Optional<List<FixedPoint>>& enemyHealthChange) {
    for (const Shared<Unit>& enemy : Teams[Team::Enemy].Units) {
        // Each entry is taken off the health of the living enemy at that position: 30 turns 100
        // into 70. Enemies past the end of the list keep their health.
        if (enemy->IsAlive() && enemyHealthChange && enemyHealthChange->HasIndex(enemy->IndexWithinTeam)) {
            enemy->Stats->Health.Value -= (*enemyHealthChange)[enemy->IndexWithinTeam];
        }
    }
    Record({.Type = ActionType::HVTDamage,
            .HVTOriginatorId = originatorId,
            .HVTOriginatorName = originatorName,
            .HVTId = hvtId,
            .HVTEnemyHealthChange = enemyHealthChange});
}

void CombatModel::ActionSetNextAttacker(const Unit& unit) {
    // The clocks of all units are recorded before `ActionTurnStart` takes the maximum off, so the
    // attacker still shows a full one.
    for (const Shared<Unit>& each : Units) {
        Record({.Type = ActionType::SetActionClock, .UnitIndex = each->Index, .UnitLevel = each->ActionClock});
    }
    Record({.Type = ActionType::SetNextAttacker, .UnitIndex = unit.Index});
}

void CombatModel::ActionTurnStart(Unit& unit) {
    Record({.Type = ActionType::TurnStart, .UnitIndex = unit.Index});
    // The maximum is subtracted rather than the clock set to zero, so the surplus carries over: if
    // the maximum were 1000, a clock of 1040 would go on from 40.
    if (unit.IsAlive()) unit.ActionClock -= _actionClockMax;
    StartTurn(unit);
}

void CombatModel::ActionTurnEnd(Unit& unit) {
    Record({.Type = ActionType::TurnEnd, .UnitIndex = unit.Index});
    EndTurn(unit);
}

}  // namespace Velmora::Model
