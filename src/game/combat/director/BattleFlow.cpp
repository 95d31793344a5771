/*
 * Opens a battle, tells the model that it may begin, and runs the upkeep around each turn. The
 * ready and turn routines hold the stage's script while they work, so that their waits for loading
 * or for the camera are covered. Turn start and end both run the model's upkeep on the field built
 * by UpkeepField, whose callbacks lead back to the attack player, the feedback and the stage's
 * rolls. Afterwards the overlays are refreshed from the changed stats.
 */
#include "game/combat/director/BattleFlow.h"

#include "engine/scene/Scenes.h"
#include "game/combat/attacks/AttackPlayer.h"
#include "game/combat/attacks/UnitFeedback.h"
#include "game/combat/camera/CombatCameraController.h"
#include "game/combat/character/CharacterAnimation.h"
#include "game/combat/overlay/CombatUnitUIOverlay.h"
#include "game/location/camera/CameraSpline.h"
#include "game/map/SocialMissionsController.h"
#include "game/missions/team/TeamSelectionPopup3D.h"
#include "game/shell/GameManager.h"
#include "game/shell/camera/MainCamera.h"
#include "game/ux/Popups.h"
#include "game/ux/popups/LoadingScreen.h"
#include "model/character/effects/StatusEffect.h"
#include "model/character/stats/CharacterStats.h"
#include "model/combat/CombatModel.h"
#include "model/combat/Upkeep.h"
#include "model/combat/commands/BattleCommands.h"
#include "model/combat/commands/CombatReadyCommand.h"
#include "model/combat/skills/SkillContext.h"
#include "model/missions/cases/CaseContainerModel.h"
#include "model/missions/dungeons/DailyDungeonModel.h"
#include "model/missions/raids/HVTMissionSharedModel.h"
#include "model/missions/solo/SoloClueModel.h"
#include "model/tutorial/FTUEBattlesModel.h"

namespace Velmora::Combat {

using namespace Engine;
using Model::CombatReadyCommand;

namespace {

// Takes the spline's first pose but overwrites its position and rotation with those of the rig, so
// applying it leaves the camera where it is and changes only the rest of the pose. Without a rig
// or a spline nothing happens.
void TakeLensOfArena() {
    const Handle<MainCamera> rig = MainCamera::Instance();
    const auto spline = Scenes::FindComponent<Navigation::CameraSpline>();
    if (!rig || !spline) return;
    Navigation::CameraPose pose = spline->GetPose(0);
    pose.Position = rig->Position();
    pose.Rotation = rig->Rotation();
    pose.ApplyToMainCamera();
}

/// After the command, so that a raid with too few targets for its battle reaches the pipeline as a refusal.
void TakeHealthOfRaid(const Team& enemies, const List<Model::HVTMissionSharedModel::Target>& targets) {
    for (const Shared<Unit>& enemy : enemies.Units) {
        // Targets and enemies are matched by position. With two targets, enemies 0 and 1 take
        // their health from them, and enemy 2 keeps its own.
        if (targets.HasIndex(enemy->IndexWithinTeam))
            enemy->Stats()->Health.Value = targets[enemy->IndexWithinTeam].GetCurrentHealth();
    }
}

}  // namespace

Routine BattleFlow::WaitForTeamSelectionToClose() const {
    co_await Engine::While([] { return Popups().IsOpen<TeamSelectionPopup3D>(); });
    TakeLensOfArena();
    // Closed last, so the change of lens takes place while the loading screen is still open.
    Popups().Close<LoadingScreen>();
}

// During playback and in waves after the first, only the music is brought up to date.
Routine BattleFlow::HandleCombatReady() const {
    co_await _stage.WhilePlaying();
    const BattleStage::Hold hold = _stage.HoldScript();
    // The command pays the mission's cost, so it is sent once in a battle's life.
    if (!_stage.PlaybackOn() && _stage.CurrentWaveIndex == 0) co_await SendCombatReady();
    _feedback.UpdateMusicIntensity();
}

Routine BattleFlow::SendCombatReady() const {
    using enum Model::VelmoraModel::CombatMissionType;
    const Shared<Model::VelmoraModel> root = Game().VelmoraModel;
    const auto command = New<CombatReadyCommand>(root);
    // Each case waits for the model its battle needs before putting it into the command. The
    // tutorial is loaded too but not passed on, and an unknown type throws before anything is
    // sent.
    switch (root->CurrentBattleType) {
        case SoloClueMission:
            co_await Game().WhenLoaded(root->SoloClueModelDynamic);
            command->SoloClueModel = root->SoloClueModelDynamic;
            break;
        case CaseFileMission:
            co_await Game().WhenLoaded(root->CaseContainerDynamic);
            command->CaseContainer = root->CaseContainerDynamic;
            break;
        case DailyDungeon:
            co_await Game().WhenLoaded(root->DailyDungeonDynamic);
            command->DailyDungeonModel = root->DailyDungeonDynamic;
            break;
        case FTUEBattle: co_await Game().WhenLoaded(root->FTUEBattlesModelDynamic); break;
        case HVTMission:
            // If the raid is not found, HvtTargets stays unset; the command is sent all the same,
            // and the enemies keep their health.
            if (const auto raid = Game().SocialMissionsController->GetHVTMission(root->Combat->HVTMissionId))
                command->HvtTargets = raid->Targets;
            break;
        case Debug: break;
        default: throw Exception("Unknown battle type");
    }
    Game().Pipeline->ExecuteCommand(command);
    if (command->HvtTargets) TakeHealthOfRaid(_stage.EnemyTeam(), *command->HvtTargets);
}

Routine BattleFlow::HandleTurnStart(Shared<Actor> actor) const {
    const BattleStage::Hold hold = _stage.HoldScript();
    // Upkeep may set off skills and damage, so it waits until the camera has come to rest.
    co_await _stage.Camera.WaitForCameraFocusAndMovement();
    Model::Upkeep::StartTurn(UpkeepField(), actor->Index);
    // Asked after the upkeep, which may have cost the actor its life.
    if (actor->IsAlive()) actor->UI->SetEffects(*actor->Stats());
}

Routine BattleFlow::HandleTurnEnd(Shared<Actor> actor) const {
    const BattleStage::Hold hold = _stage.HoldScript();
    co_await Seconds(_stage.Settings.TurnDuration);
    co_await _stage.Camera.WaitForCameraFocusAndMovement();
    Model::Upkeep::EndTurn(UpkeepField(), actor->Index);
    // The end of a turn can change others besides the actor whose turn it was, so all the living
    // are refreshed.
    for (const Shared<Actor>& each : _stage.Actors) {
        if (!each->IsAlive()) continue;
        each->UI->SetEffects(*each->Stats());
        each->Character().SetStatus(each->IsDisabled(), each->Stats()->IsTaunted());
    }
}

// Returns the stats of all actors together with a function that makes a context for an index. Both
// follow the order of _stage.Actors, so the index given to StartTurn or EndTurn must be a position
// in that list.
Model::Upkeep::Field BattleFlow::UpkeepField() const {
    using namespace Model;
    // Shared with the function returned below, so the callbacks live as long as the field does.
    // They capture this, so the field must not outlive the BattleFlow.
    const auto callbacks = New<const ProxyContext::Callbacks>(ProxyContext::Callbacks{
        .Random = [this] { return _stage.NextRoll(); },
        .SkillInvoker =
            [this](ISkillContext& context, const ISkill& skill, bool triggerUseSkill) {
                return _attacks.HandleTriggeredSkill(context, skill, triggerUseSkill);
            },
        .StatusEffectApplier =
            [this](ISkillContext& context, FixedPoint applyChance, const StatusEffect& effect) {
                // A chance above 0 goes on to Apply. At 0 or below the effect is not applied and
                // is shown as resisted, provided the target has an actor on stage.
                if (applyChance > 0) return effect.Apply(context);
                if (const Shared<Actor> actor = _stage.FindActor(*context.Target)) _feedback.OnResisted(actor, effect);
            },
        .StatusEffectDamageApplier =
            [this](ISkillContext& context, const Damage& damage) {
                // Damage comes first, as the music follows the health that it leaves.
                CharacterStats::ApplyDamage(context, damage, false);
                _feedback.UpdateMusicIntensity();
            },
    });
    return {_stage.Actors.Select([](const Shared<Actor>& actor) { return actor->Stats(); }),
            [this, callbacks](int32_t index) {
                const Actor& actor = *_stage.Actors[index];
                // Upkeep concerns a single actor, so the same one fills both arguments.
                return New<ProxyContext>(callbacks, _stage.PartiesOf(actor, actor), false);
            }};
}

void BattleFlow::AnswerAutoplaySync(bool isAutoplayOn) const {
    // Autoplay is ended only if it is switched off while the player's team is still not player
    // controlled. That command goes before the advance, so the model takes its next step with
    // autoplay already ended. The advance is sent in either case.
    if (!isAutoplayOn && !_stage.PlayerTeam().IsPlayerControlled) {
        Game().Execute<Model::EndAutoplayCommand>(Game().VelmoraModel);
    }
    Game().Execute<Model::AdvanceCombatCommand>(Game().VelmoraModel);
}

}  // namespace Velmora::Combat
