/*
 * Runs a battle on screen as a scene component and passes each frame's work to the parts of its
 * crew. Enabling registers it as the one director of its host and builds the crew; starting opens
 * the HUD and launches the routine for a resumed or a new battle. Each update then performs the
 * next scripted action before it refreshes targeting, actors and previews. The flags in Directors
 * outlive a single component, which is how a resume request reaches the next director.
 */
#include "game/combat/CombatVisualization.h"

#include "core/types/Describe.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/scene/PerHost.h"
#include "game/combat/director/BattleCrew.h"
#include "game/combat/director/BattleResume.h"
#include "game/combat/hud/CombatHUD.h"
#include "game/combat/targeting/TutorialQueries.h"
#include "game/shell/GameManager.h"
#include "game/shell/camera/KeptScenery.h"
#include "game/shell/camera/MainCamera.h"
#include "model/combat/CombatModel.h"

namespace Velmora::Combat {

using namespace Engine;

namespace {

struct Directors {
    Handle<CombatVisualization> Current;
    bool Resume = false;
    bool RunInTestMode = false;
    Event<> TestBattleEnded;
};

// Null both without a model and without a battle, so callers need only one test.
Shared<Model::CombatModel> CurrentBattle() {
    return Game().VelmoraModel ? Game().VelmoraModel->Combat : nullptr;
}

}  // namespace

DESCRIBE(CombatVisualization) {
    type.Base<Component>().FIELDS(_settings);
}

CombatVisualization::CombatVisualization() = default;
CombatVisualization::~CombatVisualization() = default;

Handle<CombatVisualization> CombatVisualization::Instance() {
    return PerHost<Directors>().Current;
}

void CombatVisualization::SetResume(bool resume) {
    PerHost<Directors>().Resume = resume;
}

bool CombatVisualization::RunInTestMode() {
    return PerHost<Directors>().RunInTestMode;
}

void CombatVisualization::SetRunInTestMode(bool runInTestMode) {
    PerHost<Directors>().RunInTestMode = runInTestMode;
}

Event<>& CombatVisualization::TestBattleEnded() {
    return PerHost<Directors>().TestBattleEnded;
}

void CombatVisualization::OnEnable() {
    // A second director removes its owner and gets no crew. Since it never registers, the check in
    // OnDisable keeps it from clearing the first one's entry.
    if (Instance()) return Owner().Destroy();
    PerHost<Directors>().Current = this;
    if (!_crew) _crew = std::make_unique<BattleCrew>(*this, _settings);
}

void CombatVisualization::OnDisable() {
    if (Instance() != this) return;
    PerHost<Directors>().Current = nullptr;
    KeepStillScenery(false);
}

void CombatVisualization::OnStart() {
    MainCamera::Instance()->Camera->SetEnabled(true);
    _settings.CheckAttackMovement();
    // Only a stored 1 turns the dash on. With nothing stored, the setting itself is the default:
    // true is passed as 1 and stays true, false as 0 and stays false.
    _settings.UseDash = Preferences::GetInt("useDashInCombat", _settings.UseDash) == 1;
    _crew->Stage.OpenHud();

    // The exchange stands before the test for a battle so that the flag is cleared either way;
    // otherwise an unused request would carry over to a later director.
    const bool resumes = std::exchange(PerHost<Directors>().Resume, false) && CurrentBattle();
    StartRoutine(resumes ? ResumeBattle(*_crew) : _crew->Flow.WaitForTeamSelectionToClose());
}

void CombatVisualization::OnUpdate() {
    if (!_crew->Stage.Hud) return;
    if (!GameManager::Existing()) throw Exception("GameManager is null");
    if (_crew->Stage.IsHeldByTutorial) return;
    if (const auto combat = CurrentBattle()) _crew->Dispatcher.PerformNextAction(combat);
    // While a resumed battle is being caught up with, the script above still advances, but
    // targeting and previews are left alone.
    if (PlaybackOn()) return;
    _crew->Targeting.UpdateTargeting();
    _crew->Roster.UpdateActors();
    _crew->Targeting.UpdatePreviews();
}

void CombatVisualization::OnLateUpdate() {
    KeepStillSceneryUnder<UX::Popup::CombatHUD>();
}

bool CombatVisualization::PlaybackOn() const {
    return _crew->Stage.PlaybackOn();
}

const List<Shared<Actor>>& CombatVisualization::Actors() const {
    return _crew->Stage.Actors;
}

bool CombatVisualization::HasCaughtUp() const {
    const Shared<Model::CombatModel> combat = CurrentBattle();
    const bool isAtRest = _crew->Stage.IsOver || _crew->Targeting.IsWaitingForPlayer();
    // Without a battle there is nothing left to read, so only rest and playback count.
    return isAtRest && !PlaybackOn() && (!combat || _crew->Dispatcher.HasReadAllOf(*combat));
}

bool CombatVisualization::IsAutoplayOn() const {
    return _crew->Targeting.IsAutoplayOn();
}

void CombatVisualization::ToggleAutoplay(bool autoplay) {
    _crew->Targeting.ToggleAutoplay(autoplay);
}

Shared<Actor> CombatVisualization::CurrentAttacker() const {
    return _crew->Targeting.CurrentAttacker();
}

Shared<Actor> CombatVisualization::CurrentSelectedTarget() const {
    return _crew->Targeting.CurrentSelectedTarget();
}

Shared<Model::ISkill> CombatVisualization::CurrentSkill() const {
    return _crew->Targeting.CurrentSkill();
}

Shared<Actor> CombatVisualization::GetCurrentlySelectedActor() const {
    // Searches the actors of both sides; the queries below get a list already narrowed to one.
    return TutorialQueries::FindCurrent(Actors());
}

Shared<Actor> CombatVisualization::GetEnemyWithActiveStatusEffects() const {
    return TutorialQueries::FindWithStatus(_crew->Targeting.Enemies());
}

Shared<Actor> CombatVisualization::GetMostVulnerableEnemy() const {
    return TutorialQueries::FindMostVulnerable(_crew->Targeting.Enemies());
}

Shared<Actor> CombatVisualization::GetMostVulnerableAlly() const {
    return TutorialQueries::FindMostVulnerable(_crew->Targeting.Allies());
}

Shared<Actor> CombatVisualization::GetLeastVulnerableEnemy() const {
    return TutorialQueries::FindLeastVulnerable(_crew->Targeting.Enemies());
}

Shared<Actor> CombatVisualization::GetLeastVulnerableAlly() const {
    return TutorialQueries::FindLeastVulnerable(_crew->Targeting.Allies());
}

}  // namespace Velmora::Combat
