/*
 * Holds what the parts of a battle share: teams, units, figures, camera and HUD. Routines run on
 * the director component, and one that must delay the script keeps a copy of a single shared
 * pointer. The stage counts as playing while such a copy exists besides its own. Playback and the
 * visibility of the figures are switched here too.
 */
#include "game/combat/director/BattleStage.h"

#include "engine/scene/Scenes.h"
#include "game/combat/camera/CombatCameraController.h"
#include "game/combat/hud/CombatHUD.h"
#include "game/combat/overlay/CombatUnit.h"
#include "game/combat/overlay/CombatUnitUIOverlay.h"
#include "game/tutorial/FTUEManager.h"
#include "game/ux/Popups.h"
#include "model/combat/Unit.h"

namespace Velmora::Combat {

using namespace Engine;
using UX::Popup::CombatHUD;

namespace {

CombatCameraController& FindOrMakeCamera() {
    if (const auto camera = Scenes::FindComponent<CombatCameraController>()) return *camera;
    return *SceneObject::Create("CombatCameraController")->AddComponent<CombatCameraController>();
}

}  // namespace

BattleStage::BattleStage(Component& director, const BattleSettings& settings)
    : Settings(settings), Camera(FindOrMakeCamera()), _director(director) {}

void BattleStage::SetPlaybackOn(bool on) {
    _playbackOn = on;
    Camera.SetEnabled(!on);
}

Wait BattleStage::WhilePlaying() const {
    return While([this] { return IsPlaying(); });
}

void BattleStage::Start(Routine routine) const {
    _director.StartRoutine(std::move(routine));
}

Shared<Actor> BattleStage::FindActor(const Model::CharacterStats& stats) const {
    return Actors.Find([&](const Shared<Actor>& actor) { return actor->Stats() == &stats; });
}

Team& BattleStage::PlayerTeam() const {
    return *Teams[Model::Team::Player];
}

Team& BattleStage::EnemyTeam() const {
    return *Teams[Model::Team::Enemy];
}

// The last entry is the side after the target's. With two teams, a target in team 1 gives (1 + 1)
// % 2 = 0.
Model::SkillParties BattleStage::PartiesOf(const Actor& user, const Actor& target) const {
    return {user.Stats(), user.Team->UnitStats, target.Stats(), target.Team->UnitStats,
            TeamAfter(*target.Team).UnitStats};
}

void BattleStage::SetActorsEnabled(bool enabled) {
    // A call that asks for the present state ends here, so a change of `IsActiveInCombat` in
    // between is not applied by repeating it.
    if (std::exchange(_actorsEnabled, enabled) == enabled) return;
    for (const Shared<Actor>& actor : Actors) {
        actor->UI->Owner().SetActive(enabled);
        actor->Unit->Owner().SetActive(enabled && actor->IsActiveInCombat);
    }
}

void BattleStage::OpenHud() {
    Popups().Open<CombatHUD>(OpenFlags::Additive, Bind(this, [this](CombatHUD& hud) {
                                 if (!FTUEManager::Instance()->IsFTUEComplete()) hud.ToggleLimitedWidgets(true);
                                 Hud = &hud;
                             }));
}

void BattleStage::CloseHud() const {
    Popups().Close<CombatHUD>();
}

}  // namespace Velmora::Combat
