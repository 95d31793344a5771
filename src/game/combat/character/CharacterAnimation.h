#pragma once

#include "engine/routines/Routine.h"
#include "game/combat/character/CharacterEffectPositions.h"
#include "game/combat/character/HandItems.h"

namespace Engine {
class Animator;
class SkinnedMeshRenderer;
}  // namespace Engine

namespace Velmora {

namespace Navigation {
class UnitNavigator;
}
class PlayCharacterAnimationEvent;
enum class EffectShaderType;

/// Chooses a character's battle idle and its version of each attack.
enum class FightingStyle { Fists, Blade, Heavy, Shield, Gun, Charm };
ENUM_NAMES(FightingStyle, Fists, Blade, Heavy, Shield, Gun, Charm);

/// On the root of every character model: the one way to change its pose, what it holds and how visible it is.
class CharacterAnimation final : public Engine::Component {
public:
    static void Describe(TypeBuilder<CharacterAnimation>& type);

    /// Its speed sets the pace of the legs.
    const Handle<Navigation::UnitNavigator>& Navigator() const { return _navigator; }
    void SetNavigator(Handle<Navigation::UnitNavigator> navigator);
    float Height() const { return _height; }

    /// The battle stance, or that of the street.
    bool IsCombat() const { return _isCombat; }
    void SetIsCombat(bool isCombat);
    bool IsMoving() const { return _isMoving; }
    void SetIsMoving(bool isMoving);
    bool Dash() const { return _dash; }
    void SetDash(bool dash);
    bool DashBackwards() const { return _dashBackwards; }
    void SetDashBackwards(bool dashBackwards);
    bool IsClicked() const { return _isClicked; }
    void SetIsClicked(bool isClicked);
    /// Which of the street idles it stands in.
    int ProcrastinateId() const { return _procrastinateId; }
    void SetProcrastinateId(int id);

    void PerformAttack(int attackIndex);
    /// Only the first call of a frame counts.
    void HitEffect(int hitIndex, bool takeDamage, bool receiveHealing, bool isDisabled, bool isTaunted, bool isDead);
    void SetStatus(bool isDisabled, bool isTaunted);
    void Victory();
    void LevelUp() { Victory(); }
    void ResetToIdle();
    /// Keeps characters in the same pose out of step.
    void RandomizeAnimationOffset(bool onTransition);

    /// Shows the items of the current stance.
    void ChangeItems();
    /// Shows the prop of that type, with its pose, and no other.
    void ToggleItems(Item::Types type);

    bool IsActiveInDialogue() const { return _isActiveInDialogue; }
    void SetIsActiveInDialogue(bool isActive);
    /// A fade-out ends by deactivating the object; a fade-in begins by activating it. Neither changes the pose. A time
    /// of 0 only swaps the shader. The newest fade wins.
    void FadeCharacter(bool fadeOut, float fadeTime);
    void SetShader(EffectShaderType type);
    /// From 1, whole, to 0.
    void SetFadeValue(float value);

    // For attack states; see `AttackSignals`.
    void CurrentAttackEndTime(float animDuration);
    void HitEventCallback(int remainingHits);

    Handle<Engine::SkinnedMeshRenderer> Renderer;
    Handle<Engine::Animator> Animator;
    Shared<CharacterMetadata> Metadata;
    Handle<PlayCharacterAnimationEvent> CharacterAnimEvent;
    Handle<Engine::SceneObject> ItemRightHandContainer;
    Handle<Engine::SceneObject> ItemLeftHandContainer;
    CharacterEffectPositions EffectPositions;
    /// Covers the body while somebody else speaks.
    Shared<Engine::Material> InactiveMaterial;

private:
    void OnCreate() override;
    void OnEnable() override;

    void SetupAnimationEventData();
    Engine::Routine FadeCharacterRoutine(bool fadeOut, float fadeTime, bool tookOver);

    float _height = 1.8f;
    FightingStyle _style = FightingStyle::Fists;

    Handle<Navigation::UnitNavigator> _navigator;
    EventToken _speedListener;
    HandItems _items;
    List<Shared<Engine::Material>> _originalMaterials;
    Engine::RoutineHandle _fade;
    std::int64_t _frameOfLastHit = -1;
    int _procrastinateId = 0;
    bool _isCombat = true;
    bool _isMoving = false;
    bool _isClicked = false;
    bool _dash = false;
    bool _dashBackwards = false;
    bool _isActiveInDialogue = true;
};

}  // namespace Velmora
