#pragma once

#include "engine/routines/Wait.h"
#include "engine/scene/Component.h"
#include "game/combat/camera/CameraMove.h"

namespace Velmora::Navigation {
class UnitNavigator;
}

namespace Velmora::Combat {

class Actor;
struct SkillPlayback;

/// Moves the camera rig in a battle, and leaves its lens alone. A focus is a glide to a point of the arena's spline; a
/// move is an authored flight, and overrules a focus while both run. Disabled, it starts neither.
class CombatCameraController final : public Engine::Component {
public:
    static void Describe(TypeBuilder<CombatCameraController>& type);

    /// A point that does not exist is ignored.
    void FocusCamera(const Handle<Navigation::CameraSpline>& spline, const std::string& pointName, float duration,
                     const Engine::Curve& easing);
    /// On the camera point of the node on which it stands.
    void FocusCameraOnActor(const Actor& actor);
    void FocusCameraFollowUnitUntilDestination(const Actor& actor);

    /// What picks the shot of an attack: whether its first blow is critical, and the rest of its traits.
    struct AttackShot {
        bool IsCritical = false;
        AttackTraits Traits;
    };
    /// Empty when the skill deals no damage and no status. The target is the one whom the first of them reaches.
    static Optional<AttackShot> ShotOf(const SkillPlayback& attack, const std::string& characterId);

    void PlayIntroPan();
    /// Unless a move is running, or none fits.
    void PlayAttackCamera(const SkillPlayback& attack, const std::string& characterId);
    void OnAttackEnded();

    /// A glide to a point is under way.
    bool IsFocusing() const { return bool(_focus); }
    /// An authored move is under way.
    bool IsMoving() const { return _spline && !_spline->HasEnded; }

    Engine::Wait WaitForCameraFocus() const;
    Engine::Wait WaitForCameraMovement() const;
    Engine::Wait WaitForCameraFocusAndMovement() const;
    /// Until the move has passed that point, if it has one, or has ended.
    Engine::Wait WaitForCameraSplinePoint(std::string pointName) const;

private:
    struct FocusData {
        Navigation::CameraPose From;
        Navigation::CameraPose To;
        Engine::Curve Easing;
        float Duration = 0;
        float Elapsed = 0;
    };

    struct SplineData {
        Shared<CameraMove> Move;
        bool EndWhenAttackEnds = false;
        /// Where to cut to afterwards.
        Optional<Navigation::CameraPose> DefaultPose{};
        float Elapsed = 0;
        /// Its last pose has been shown, or the attack that it shows is over.
        bool HasEnded = false;
    };

    void OnUpdate() override;
    void UpdateFocus();
    void UpdateMove();
    void EndMove();
    void FocusOnNodeOf(const Navigation::UnitNavigator& navigator);

    Engine::Curve _cameraFocusDefaultEasing = Engine::Curve::EaseInOut(0, 0, 1, 1);
    float _cameraFocusDefaultDuration = 0.8f;
    /// Without one there are no moves.
    Shared<CombatCameraConfig> _cameraConfig;

    Optional<FocusData> _focus;
    Optional<SplineData> _spline;
};

}  // namespace Velmora::Combat
