/*
 * Drives the main camera in battles through two independent states: a glide to a node's camera
 * point, held in _focus, and an authored move, held in _spline. The public calls only set these
 * up, apart from focusing with no duration, which places the camera at once. OnUpdate advances
 * both in every frame, and the waits poll them until they are done. While the controller is
 * disabled, no new glide or move starts.
 */
#include "game/combat/camera/CombatCameraController.h"

#include "core/types/Describe.h"
#include "engine/scene/Time.h"
#include "game/combat/attacks/SkillPlayback.h"
#include "game/location/camera/CameraSpline.h"
#include "game/location/navigation/UnitNavigation.h"
#include "game/location/navigation/UnitNavigator.h"
#include "game/shell/camera/MainCamera.h"
#include "model/character/effects/ISkill.h"

namespace Velmora::Combat {

using namespace Engine;
using namespace Navigation;

namespace {

/// Empty when the spline, or its point of that name, does not exist.
Optional<CameraPose> PoseAt(const Handle<CameraSpline>& spline, const std::string& pointName) {
    if (!spline || pointName.empty()) return {};
    const float distance = spline->FindDistanceByName(pointName);
    // The spline answers NaN for a name that it does not have.
    if (std::isnan(distance)) return {};
    return spline->GetPose(distance);
}

void PutRigAt(const CameraPose& pose) {
    MainCamera::Instance()->SetPosition(pose.Position);
    MainCamera::Instance()->SetRotation(pose.Rotation);
}

/// Null between nodes.
const NodeCamera* CameraPointOf(const UnitNavigator& navigator) {
    return navigator.CurrentNode() < 0 ? nullptr : &UnitNavigation::Instance()->Nodes[navigator.CurrentNode()]->Camera;
}

}  // namespace

DESCRIBE(CombatCameraController) {
    type.Base<Component>().FIELDS(_cameraFocusDefaultEasing, _cameraFocusDefaultDuration, _cameraConfig);
}

// A glide already heading for the same pose is left to run; a new destination replaces it and
// starts from where the camera is now. A duration of zero or less never becomes a glide, which
// keeps it out of the division in UpdateFocus.
void CombatCameraController::FocusCamera(const Handle<CameraSpline>& spline, const std::string& pointName,
                                         float duration, const Curve& easing) {
    const Optional<CameraPose> pose = PoseAt(spline, pointName);
    if (!IsEnabled() || !pose || pose->StandsAt(CameraPose::OfMainCamera())) return;
    if (duration <= 0) return PutRigAt(*pose);
    // A walking unit enters its node anew in every frame, which must not hold the glide at its start.
    if (!_focus || !pose->StandsAt(_focus->To)) _focus = FocusData{CameraPose::OfMainCamera(), *pose, easing, duration};
}

void CombatCameraController::FocusCameraOnActor(const Actor& actor) {
    FocusOnNodeOf(actor.Navigator());
}

void CombatCameraController::FocusCameraFollowUnitUntilDestination(const Actor& actor) {
    UnitNavigator& navigator = actor.Navigator();
    // Both handlers are removed together on arrival, so the unit's later walks do not pull the
    // camera along. The last focus on arrival covers the node where the walk ends.
    navigator.OnEnterNode.Add(this, [this, &navigator](const auto&...) { FocusOnNodeOf(navigator); });
    navigator.DestinationReached.Add(this, [this, &navigator](const auto&...) {
        FocusOnNodeOf(navigator);
        navigator.OnEnterNode.RemoveAll(this);
        navigator.DestinationReached.RemoveAll(this);
    });
}

void CombatCameraController::FocusOnNodeOf(const UnitNavigator& navigator) {
    const NodeCamera* point = CameraPointOf(navigator);
    // Between nodes there is no camera point, and the camera stays as it is.
    if (!point) return;
    FocusCamera(point->Spline, point->Name, point->FocusOverride ? point->FocusDuration : _cameraFocusDefaultDuration,
                point->FocusOverride ? point->FocusEasing : _cameraFocusDefaultEasing);
}

void CombatCameraController::PlayIntroPan() {
    // CameraMove requires data that can play, so this is checked before one is made. The pan has
    // no subjects and turns as its path does.
    if (!IsEnabled() || !_cameraConfig || _cameraConfig->IntroPan.TotalLength() <= 0 ||
        !_cameraConfig->IntroPan.CanPlay())
        return;
    _spline = SplineData{New<CameraMove>(_cameraConfig->IntroPan)};
}

Optional<CombatCameraController::AttackShot> CombatCameraController::ShotOf(const SkillPlayback& attack,
                                                                            const std::string& characterId) {
    // The second test asks whether the optional holds a value, not whether that value is true: a
    // first blow that is not critical passes and leads to the Attack list, while an attack that
    // deals nothing gets no shot.
    if (!attack.FirstBlowTarget || !attack.FirstBlowIsCritical) return {};
    return AttackShot{*attack.FirstBlowIsCritical,
                      {attack.Skill->PrimaryTarget(), attack.Skill->Sequence(),
                       !attack.FirstBlowTarget->Team->IsPlayerControlled, characterId}};
}

void CombatCameraController::PlayAttackCamera(const SkillPlayback& attack, const std::string& characterId) {
    const Optional<AttackShot> shot = ShotOf(attack, characterId);
    // A move that is still running is never cut short by another attack; the new one simply goes
    // without.
    if (!IsEnabled() || !_cameraConfig || IsMoving() || !shot) return;
    const AttackCameraData* entry = CombatCameraConfig::GetCameraData(
        shot->IsCritical ? _cameraConfig->CriticalAttack : _cameraConfig->Attack, shot->Traits);
    if (!entry || entry->TotalLength() <= 0 || !entry->CanPlay()) return;

    const UnitNavigator& user = attack.Attacker->Navigator();
    // The camera is set between the attacker and whoever the first blow reaches, who need not be
    // the attack's Target.
    const CameraMove::Subjects subjects{&user.Owner(), &attack.FirstBlowTarget->Navigator().Owner()};
    _spline = SplineData{New<CameraMove>(*entry, subjects), entry->EndWhenAttackEnds};
    if (const NodeCamera* home = CameraPointOf(user); home && entry->QuickDefaultPosition) {
        // Taken as the move starts, so it belongs to the node where the attacker stands now,
        // wherever the attack leads afterwards.
        _spline->DefaultPose = PoseAt(home->Spline, home->Name);
    }
}

void CombatCameraController::OnAttackEnded() {
    // This only marks the end; the next OnUpdate makes the cut through EndMove. Moves without the
    // setting play out to their full length.
    if (IsMoving() && _spline->EndWhenAttackEnds) _spline->HasEnded = true;
}

// While the camera is switched off for a fast replay, nothing that it was doing goes on, so nobody waits for it.

Wait CombatCameraController::WaitForCameraFocus() const {
    return Until([this] { return !IsEnabled() || !_focus; });
}

Wait CombatCameraController::WaitForCameraMovement() const {
    return Until([this] { return !IsEnabled() || !IsMoving(); });
}

Wait CombatCameraController::WaitForCameraFocusAndMovement() const {
    return Until([this] { return !IsEnabled() || (!_focus && !IsMoving()); });
}

Wait CombatCameraController::WaitForCameraSplinePoint(std::string pointName) const {
    return Until([this, pointName = std::move(pointName)] {
        // The later tests read _spline, so they must follow IsMoving. A point that is in none of
        // the sections ends the wait at once, since it would never be passed.
        return !IsEnabled() || !IsMoving() || !_spline->Move->HasSplineControlPoint(pointName) ||
               _spline->Move->PassedControlPoint(pointName, _spline->Elapsed);
    });
}

void CombatCameraController::OnUpdate() {
    // The glide goes first, so a move running in the same frame overrides its pose. An ended move
    // must be removed before UpdateMove, which would recompute HasEnded and lose the mark set by
    // OnAttackEnded.
    if (_focus) UpdateFocus();
    // The cut to where the move began is seen on the frame after its end, over that frame's glide.
    if (_spline && _spline->HasEnded) EndMove();
    if (_spline) UpdateMove();
}

void CombatCameraController::UpdateFocus() {
    _focus->Elapsed += Time::Delta();
    const auto& [from, to, easing, duration, elapsed] = *_focus;
    // Half a second into a glide of 2 seconds, the easing gets 0.25.
    const float share = easing.Evaluate(Clamp01(elapsed / duration));
    PutRigAt(CameraPose::Blend(from, to, share));
    // Comes last, because the names bound above refer into _focus.
    if (elapsed >= duration) _focus.reset();
}

void CombatCameraController::UpdateMove() {
    const float length = _spline->Move->TotalLength();
    // Capped so that the last frame shows the exact end: 2.99 plus 0.02 in a move of 3 seconds
    // becomes 3, which also sets HasEnded.
    _spline->Elapsed = std::min(_spline->Elapsed + Time::Delta(), length);
    PutRigAt(_spline->Move->Evaluate(_spline->Elapsed));
    _spline->HasEnded = _spline->Elapsed >= length;
}

void CombatCameraController::EndMove() {
    // Without a default pose the camera stays where the move left it.
    if (_spline->DefaultPose) PutRigAt(*_spline->DefaultPose);
    _spline.reset();
}

}  // namespace Velmora::Combat
