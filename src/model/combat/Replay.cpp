/*
 * Rebuilds a loaded battle from its script. `ResumeEncounter` rewinds, then each `RunResume`
 * applies steps through `Replay` until one that the screens must show, and the next call goes on
 * from there. Nothing may be appended to the script meanwhile.
 */
#include "model/combat/CombatModel.h"

namespace Velmora::Model {
namespace {

bool StopsReplay(ActionType type) {
    using enum ActionType;
    return type == DefineSkill || type == UnitSpawn || type == WaitForMovingUnits || type == Victory ||
           type == Forfeit || type == Defeat;
}

}  // namespace

void CombatModel::ResumeEncounter(const IContentManager& content, CombatMissionType battleType) {
    Reset(content, battleType);
    CurrentResumeIndex = 0;
}

int32_t CombatModel::RunResume(const IContentManager& content) {
    for (int32_t i = CurrentResumeIndex; i < TurnActions.Count(); ++i) {
        const TurnAction& step = TurnActions[i];
        // The stopping step is not passed to `Replay`. If the script opens with
        // `InitializeCombat`, `SetWave`, two `DefineTeam`, `DefineUnit` and `DefineSkill`, the
        // first call applies steps 0 to 4, returns 5 and leaves 6 as the next.
        if (StopsReplay(step.Type)) {
            CurrentResumeIndex = i + 1;
            return CurrentResumeReturnIndex = i;
        }
        CurrentResumeIndex = i;
        Replay(step, content);
    }
    return CurrentResumeReturnIndex = CurrentResumeIndex;
}

/// The action clocks, changes of control and other players' raid damage are not brought back.
void CombatModel::Replay(const TurnAction& step, const IContentManager& content) {
    switch (step.Type) {
        case ActionType::InitializeCombat:
            SeedGenerators();
            Victory = false;
            break;
        case ActionType::SetWave:
            // The first `SetWave` precedes the teams. A later one must empty the enemy side, or
            // the `DefineUnit` steps after it would be ignored.
            if (!Teams.empty()) ClearUnits(Team::Enemy);
            CurrentWave = step.WaveIndex;
            break;
        case ActionType::DefineTeam: AddTeam(step.PlayerControlled); break;
        case ActionType::DefineUnit:
            // The first such step of a side builds all its units and their skills from the
            // encounter; the others find the side filled.
            if (Teams[step.TeamIndex].Units.empty()) DefineUnits(step.TeamIndex, content, Recording::Off);
            break;
        case ActionType::UnitSkill:
            // Recording is off because the step is already in the script that `RunResume` is
            // walking.
            ActionUseSkill(*Units[step.UnitIndex], {step.TargetIndex, step.SkillIndex}, step.PlayerControlled,
                           Recording::Off);
            break;
        case ActionType::AdvanceTurn: ++TurnIndex; break;
        case ActionType::TurnStart: StartTurn(*Units[step.UnitIndex]); break;
        case ActionType::TurnEnd: EndTurn(*Units[step.UnitIndex]); break;
        default: break;
    }
}

}  // namespace Velmora::Model
