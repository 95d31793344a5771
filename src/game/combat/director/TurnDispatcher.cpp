/*
 * Takes the battle's script step by step and passes each step to the part of the crew that plays
 * it. A step is due when combat is running and no routine holds the stage, though urgent ones skip
 * the second condition. Dispatching mostly starts routines and returns, so the order on screen
 * comes from their holds and not from the calls here. Playback takes shorter ways: units are
 * placed at once, and nobody is asked for a choice. The tutorial can put itself before the first
 * turn and before the ending.
 */
#include "game/combat/director/TurnDispatcher.h"

#include "game/assets/probes/FpsStatistics.h"
#include "game/combat/CombatVisualization.h"
#include "game/combat/camera/CombatCameraController.h"
#include "game/combat/director/BattleCrew.h"
#include "game/combat/hud/CombatHUD.h"
#include "game/combat/targeting/AllowedTargets.h"
#include "game/shell/GameManager.h"
#include "game/tutorial/FTUEManager.h"
#include "model/combat/CombatModel.h"
#include "model/combat/commands/BattleCommands.h"

namespace Velmora::Combat {

using Model::ActionType;
using Model::CombatModel;
using Model::TurnAction;

namespace {

// The step is asked for only if the tutorial is to be played at all.
bool TutorialIsAt(bool (FTUEManager::*step)() const) {
    const FTUEManager& tutorial = *FTUEManager::Instance();
    return tutorial.ShouldPlayFTUE() && (tutorial.*step)();
}

void AfterTutorialStep(Action<> continuation) {
    Game().CheckAndDisplayFTUE();
    FTUEManager::Instance()->SetStepDoneCallback(std::move(continuation));
}

}  // namespace

TurnDispatcher::TurnDispatcher(BattleCrew& crew) : _crew(crew), _stage(crew.Stage) {}

void TurnDispatcher::PerformNextAction(const Shared<CombatModel>& combat) {
    // These steps pass a hold on the stage, but not `CombatRunning`: while that is false, they
    // wait like the others.
    const bool isUrgent =
        combat->IsNextAction(_turnActionIndex, ActionType::HVTDamage) || combat->IsActionForfeitInQueue();
    if (!_stage.CombatRunning || (_stage.IsPlaying() && !isUrgent)) return;

    TurnAction action;
    if (combat->DequeueAction(_turnActionIndex, action)) PerformTurnAction(combat, std::move(action));
}

// The HUD is told before and after the dispatch. The second call means that the step has been
// handed over; a routine it started may still be playing.
void TurnDispatcher::PerformTurnAction(const Shared<CombatModel>& combat, TurnAction action) {
    _stage.Hud->OnPerformTurnActionStart(action);
    Dispatch(combat, action);
    _stage.Hud->OnPerformTurnActionEnd(action);
}

// An index equal to the count means that nothing is left to read. As the script can grow, the
// answer may turn false again.
bool TurnDispatcher::HasReadAllOf(const CombatModel& combat) const {
    return _turnActionIndex >= combat.TurnActions.Count();
}

// With 40 steps recorded the index becomes 40, which is where the next recorded step will stand.
void TurnDispatcher::SkipToEndOf(const CombatModel& combat) {
    _turnActionIndex = combat.TurnActions.Count();
}

void TurnDispatcher::Dispatch(const Shared<CombatModel>& combat, const TurnAction& action) {
    using enum ActionType;
    const int32_t unit = action.UnitIndex;
    const bool isLive = !_stage.PlaybackOn();
    switch (action.Type) {
        case InitializeCombat: return Initialize(action.Random);
        // The enumerator brought in by `using enum` hides the method of the same name, so the call
        // needs `this->`.
        case ActionType::SetWave: return this->SetWave(*combat, action.WaveIndex);
        case DefineTeam: return _crew.Roster.DefineTeam(action.PlayerControlled);
        case DefineUnit: return _crew.Roster.DefineUnit(action.TeamIndex, combat->GetCharacterId(unit));
        case DefineSkill: return _stage.Units[unit]->DefinedSkills.Add(combat->GetUnitSkills(unit)[action.SkillIndex]);
        // Spawning is a routine, and a unit may have no actor yet. The two steps for targets
        // therefore check for one and otherwise do nothing.
        case UnitSpawn: return _stage.Start(_crew.Roster.SpawnUnit(combat, action));
        case UnitMoveToCombat: return MoveToCombat(*_stage.ActorOf(unit));
        case WaitForMovingUnits: return _stage.Start(_crew.Formation.WaitForMovingUnits());
        case CombatReady: return GetReady();

        case AdvanceTurn: return;
        case ClearTargets:
            if (const Shared<Actor>& actor = _stage.ActorOf(unit)) actor->AllowedTargets.Clear();
            return;
        case AddTarget:
            if (const Shared<Actor>& actor = _stage.ActorOf(unit))
                AllowTarget(*actor, action.SkillIndex, action.TargetIndex);
            return;
        // The step carries the new clock value in its `UnitLevel` field.
        case SetActionClock: _stage.ActorOf(unit)->ActionClock = action.UnitLevel; return;
        case SetNextAttacker: return _crew.Targeting.SetNextAttacker(unit);
        case TurnStart: return StartTurn(_stage.ActorOf(unit));
        case PlayerInput: return AskPlayer(_stage.ActorOf(unit));
        case UnitSkill: return UseSkill(action);
        case TurnEnd: return _stage.Start(_crew.Flow.HandleTurnEnd(_stage.ActorOf(unit)));

        // Control of a team and the answer to an autoplay sync concern the live battle, so
        // playback passes over both.
        case ChangeTeamControl:
            if (isLive) _stage.Teams[action.TeamIndex]->IsPlayerControlled = action.PlayerControlled;
            return;
        case AutoplaySync:
            if (isLive) _crew.Flow.AnswerAutoplaySync(_crew.Targeting.IsAutoplayOn());
            return;
        case HVTDamage: return _crew.Feedback.TakeRaidDamage(action);

        case WaveVictory: return _crew.Interludes.HandleMoment(*combat, Occasion::AfterWave);
        case UnitDespawn: return _crew.Roster.DespawnUnit(unit);
        case Victory: return End(combat, true);
        // Giving up ends the battle just as a defeat does.
        case Forfeit:
        case Defeat: return End(combat, false);
    }
}

void TurnDispatcher::Initialize(int32_t seed) {
    // The camera hears of an action only once the battle has its random source, which this action makes.
    const bool cameraHears = _stage.CombatRandom.has_value();
    // This must follow the check above, or the check would be true even for the first
    // initialization. As it stands, the first one plays no pan and a later one does.
    _stage.CombatRandom = Model::RandomModel(seed);
    FTUEManager::Instance()->CurrentCombatTurn = 0;
    if (cameraHears) _stage.Camera.PlayIntroPan();
}

void TurnDispatcher::SetWave(const CombatModel& combat, int32_t wave) {
    _stage.CurrentWaveIndex = wave;
    // A search for evidence after the last wave has left the units hidden.
    _stage.SetActorsEnabled(true);
    // The moments come after the units are shown, because they may hide them again for their own
    // duration. In the other order the units would reappear during the story.
    _crew.Interludes.HandleMoment(combat, Occasion::BeforeWave);
}

// Only the live battle has walks to wait for. In playback the units already stand at their nodes
// when `WaitForMovingUnits` is dispatched.
void TurnDispatcher::MoveToCombat(const Actor& actor) {
    if (_stage.PlaybackOn()) {
        _crew.Formation.MoveToReadyNode(actor);
    } else {
        _crew.Formation.TravelToReadyNode(actor);
    }
}

void TurnDispatcher::GetReady() {
    _stage.Hud->InitHVTTargets(_stage.EnemyTeam().Units);
    _stage.Start(_crew.Flow.HandleCombatReady());
    ClientAnalytics::FpsStatistics::Instance()->StartRecording(Game().VelmoraModel->CurrentBattleScene);
}

void TurnDispatcher::StartTurn(const Shared<Actor>& actor) {
    // The actor is captured as a shared pointer, because the tutorial may run this long after the
    // method has returned.
    const Action<> start = Bind(this, [this, actor] { _stage.Start(_crew.Flow.HandleTurnStart(actor)); });
    // The script runs on under the tutorial's step, so that the choice which the step explains is on screen.
    if (TutorialIsAt(&FTUEManager::IsBattleStartStep)) return AfterTutorialStep(start);
    start();
}

void TurnDispatcher::AskPlayer(const Shared<Actor>& actor) {
    // In test mode nobody chooses, so a command hands the battle to autoplay, in playback as well.
    if (CombatVisualization::RunInTestMode()) return Game().Execute<Model::StartAutoplayCommand>(Game().VelmoraModel);
    // In playback the choice is already in the script, and its `UnitSkill` step will carry it out.
    if (!_stage.PlaybackOn()) _stage.Start(_crew.Targeting.HandlePlayerAttack(actor));
}

void TurnDispatcher::UseSkill(const TurnAction& action) {
    // The player's own move has been playing since it was chosen.
    if (action.PlayerControlled && !_stage.PlaybackOn()) return;
    const Shared<Actor> attacker = _stage.ActorOf(action.UnitIndex);
    _stage.Start(_crew.Attacks.HandleUnitSkill(attacker, _stage.ActorOf(action.TargetIndex),
                                               attacker->AvailableSkills[action.SkillIndex]));
}

void TurnDispatcher::End(const Shared<CombatModel>& combat, bool victory) {
    // Set before the tutorial or a story moment can delay the ending, so that the battle counts as
    // decided meanwhile.
    _stage.IsOver = true;
    if (TutorialIsAt(&FTUEManager::IsBattleEndStep)) {
        // The flag stays up until the tutorial's callback reaches `StartEnding`. On this path the
        // moments after a victory are not played.
        _stage.IsHeldByTutorial = true;
        return AfterTutorialStep(Bind(this, [this, victory] { StartEnding(victory); }));
    }
    if (victory) _crew.Interludes.HandleMoment(*combat, Occasion::AfterVictory);
    StartEnding(victory);
}

void TurnDispatcher::StartEnding(bool victory) {
    // Both paths pass here. Without a tutorial step the flag was not raised by this ending, and
    // clearing it changes nothing.
    _stage.IsHeldByTutorial = false;
    _stage.Start(victory ? _crew.Ending.HandleVictory() : _crew.Ending.HandleDefeat());
}

}  // namespace Velmora::Combat
