/*
 * Translates calls from the game into parameters and triggers of one animator, and keeps a copy of
 * most of that state in flags that can be read back. Creation takes the body's materials, has
 * `_items` build what the hands hold, and connects `CharacterAnimEvent`, so that each later change
 * of stance can show the right items and report them. Fades and shader changes write to the same
 * two lists, the body's original materials and those of the items. Attack callbacks run the other
 * way, from the animation out to `AttackSignals`.
 */
#include "game/combat/character/CharacterAnimation.h"

#include "core/types/Describe.h"
#include "engine/animation/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Random.h"
#include "engine/scene/Time.h"
#include "game/combat/character/CharacterMetadata.h"
#include "game/combat/events/AnimationEventTypeManager.h"
#include "game/combat/events/AttackSignals.h"
#include "game/combat/events/PlayAnimationEvent.h"
#include "game/location/effects/EffectShaderHolder.h"
#include "game/location/navigation/UnitNavigator.h"

namespace Velmora {
namespace {

using namespace Engine;
using Navigation::UnitNavigator;

/// The run clip is drawn for five metres a second.
constexpr float c_playbackSpeedPerMovementSpeed = 0.2f;

}  // namespace

DESCRIBE(CharacterEffectPositions) {
    type.FIELDS(Head, Torso, RightHand, LeftHand, RightFoot, LeftFoot);
}

// `Animator` and `Renderer` are used without a check throughout, so they are required. The
// metadata, the inactive material, the hand containers and the event component are tested before
// use and may be left empty.
DESCRIBE(CharacterAnimation) {
    type.Base<Component>()
        .REQUIRED_FIELDS(Animator, Renderer)
        .FIELDS(Metadata, InactiveMaterial, EffectPositions, CharacterAnimEvent, ItemRightHandContainer,
                ItemLeftHandContainer, _height, _style, _dash, _dashBackwards);
}

// The original materials are taken before any dialogue can cover them. Without metadata the
// character gets no items and no event setup. `ChangeItems` comes last because it needs both the
// copies of the items and `CharacterAnimEvent`.
void CharacterAnimation::OnCreate() {
    Animator->SetFloat("Style", float(_style));
    Animator->SetBool("UseDash", _dash);
    Animator->SetBool("DashBackwards", _dashBackwards);
    Animator->SetBool("IsMoving", _isMoving = false);
    Animator->SetInteger("CurrentAttack", 0);
    Animator->ResetTrigger("PerformAttack");
    RandomizeAnimationOffset(false);
    _originalMaterials = Renderer->Materials();
    if (!_navigator) SetNavigator(GetComponent<UnitNavigator>());
    if (!Metadata) return;

    if (ItemRightHandContainer && ItemLeftHandContainer) {
        _items.InstantiateItems(*Metadata, *ItemRightHandContainer, *ItemLeftHandContainer, Owner().Layer());
        _items.InstantiateEquipment(*Metadata, *ItemRightHandContainer, *ItemLeftHandContainer, Owner().Layer());
        // Hides every prop, since no prop is wanted for `Undefined`.
        ToggleItems(Item::Types::Undefined);
    }
    if (!CharacterAnimEvent) CharacterAnimEvent = GetComponent<PlayCharacterAnimationEvent>();
    if (CharacterAnimEvent) SetupAnimationEventData();
    ChangeItems();
}

void CharacterAnimation::OnEnable() {
    // Takes the animator's own value, so that the comparison in `SetIsCombat` starts from what the
    // state machine holds.
    _isCombat = Animator->GetBool("IsCombat");
}

// Needs both `Metadata` and `CharacterAnimEvent`; `OnCreate` checks them first.
void CharacterAnimation::SetupAnimationEventData() {
    const auto& own = Metadata->AnimEventOverride;
    CharacterAnimEvent->SetBodytype(Metadata->Bodytype);
    CharacterAnimEvent->EffectPositions = EffectPositions;
    CharacterAnimEvent->CharacterId = own.Id;
    CharacterAnimEvent->BodytypeOverrides = Core::AnimationEventTypeManager::Instance()->AddEvents(
        PlayCharacterAnimationEvent::BodytypeOverrideTypeId, own.Id, own.Events);
}

void CharacterAnimation::SetNavigator(Handle<UnitNavigator> navigator) {
    // Setting the same navigator again must not add a second listener. The old listener is removed
    // before the handle changes, because its token belongs to the old navigator.
    if (navigator == _navigator) return;
    if (_navigator) _navigator->OnMovementSpeedChanged.Remove(_speedListener);
    _navigator = std::move(navigator);
    if (!_navigator) return;
    _speedListener = _navigator->OnMovementSpeedChanged.Add(this, [this](auto&&...) {
        // At a speed of 5 the clip plays at 5 * 0.2 = 1, at 2.5 at half pace.
        Animator->SetFloat("PlaybackSpeed", _navigator->MovementSpeed() * c_playbackSpeedPerMovementSpeed);
    });
}

void CharacterAnimation::SetIsCombat(bool isCombat) {
    // A repeated call must not shift the running idle to a new offset.
    if (isCombat == _isCombat) return;
    Animator->SetBool("IsCombat", _isCombat = isCombat);
    ChangeItems();
    RandomizeAnimationOffset(false);
}

void CharacterAnimation::SetIsMoving(bool isMoving) {
    // Drops a hit reaction that is still waiting, so that it can't fire after the change of
    // movement.
    Animator->ResetTrigger("HitReaction");
    Animator->SetBool("IsMoving", _isMoving = isMoving);
    // The gait is chosen as movement starts: a walk in the street, none in battle. The idle and
    // its offset matter only on stopping.
    if (isMoving) return Animator->SetBool("IsWalking", !_isCombat);
    SetProcrastinateId(_procrastinateId);
    RandomizeAnimationOffset(true);
}

void CharacterAnimation::SetDash(bool dash) {
    Animator->SetBool("UseDash", _dash = dash);
}

void CharacterAnimation::SetDashBackwards(bool dashBackwards) {
    Animator->SetBool("DashBackwards", _dashBackwards = dashBackwards);
}

void CharacterAnimation::SetIsClicked(bool isClicked) {
    Animator->SetBool("IsClicked", _isClicked = isClicked);
}

void CharacterAnimation::SetProcrastinateId(int id) {
    Animator->SetFloat("ProcrastinateId", float(_procrastinateId = id));
}

void CharacterAnimation::PerformAttack(int attackIndex) {
    // The index is set before the trigger, so that the transition already finds the right attack.
    Animator->SetFloat("SkillIndex", float(attackIndex));
    Animator->SetTrigger("PerformAttack");
}

void CharacterAnimation::HitEffect(int hitIndex, bool takeDamage, bool receiveHealing, bool isDisabled, bool isTaunted,
                                   bool isDead) {
    // Stores this frame and compares the one before it. Of hits in frames 120, 120 and 121, the
    // first and third play; the second is dropped whole, with its status and death flags.
    if (std::exchange(_frameOfLastHit, Time::FrameCount()) == Time::FrameCount()) return;
    // Must precede the trigger below, because `SetStatus` clears `HitReaction`.
    SetStatus(isDisabled, isTaunted);
    Animator->SetBool("IsDead", isDead);
    Animator->SetInteger("HitAnimIndex", hitIndex);
    // Healing wins when a hit does both, so the two flags are never true together.
    Animator->SetBool("TakeDamage", takeDamage && !receiveHealing);
    Animator->SetBool("ReceiveHealing", receiveHealing);
    Animator->SetTrigger("HitReaction");
    RandomizeAnimationOffset(false);
}

void CharacterAnimation::SetStatus(bool isDisabled, bool isTaunted) {
    Animator->SetBool("IsDisabled", isDisabled);
    Animator->SetBool("IsTaunted", isTaunted);
    Animator->ResetTrigger("HitReaction");
}

void CharacterAnimation::Victory() {
    Animator->SetTrigger("Victory");
}

void CharacterAnimation::ResetToIdle() {
    Animator->SetTrigger("ResetToIdle");
}

void CharacterAnimation::RandomizeAnimationOffset(bool onTransition) {
    // The range depends on the case: up to the length of the state being entered, or up to the
    // number of clips in the current one. With three clips the offset lies between 0 and 3.
    const float most = onTransition ? Animator->NextState().Length : float(Animator->CurrentState().Clips.size());
    Animator->SetFloat("AnimationOffset", Random::Range(0.f, most));
}

void CharacterAnimation::ChangeItems() {
    const ItemPair& held = _items.ShowStance(_isCombat);
    if (CharacterAnimEvent) CharacterAnimEvent->SetupItems(held.RightHandItem, held.LeftHandItem);
}

void CharacterAnimation::ToggleItems(Item::Types type) {
    if (!ItemRightHandContainer && !ItemLeftHandContainer) return;
    _items.ShowProps(type, _isCombat);
    // Writes the number of the enum, 50 for `Magazine`, so renumbering `Types` changes what the
    // animator receives. It is set even if the stance fills both hands and no prop appears.
    Animator->SetFloat("ItemId", float(type));
}

void CharacterAnimation::SetIsActiveInDialogue(bool isActive) {
    // The flag is recorded even where there is no material to show it with.
    if (std::exchange(_isActiveInDialogue, isActive) == isActive || !InactiveMaterial) return;
    if (_originalMaterials.empty()) return;
    // One material for each original slot keeps the slot count unchanged.
    Renderer->SetMaterials(
        _originalMaterials.Select([&](const Shared<Material>& own) { return isActive ? own : InactiveMaterial; }));
}

void CharacterAnimation::FadeCharacter(bool fadeOut, float fadeTime) {
    // Has to be read before `Stop`, which ends the running fade.
    const bool tookOver = _fade.IsRunning();
    _fade.Stop();
    const bool isInstant = Approximately(fadeTime, 0);
    // Only an instant fade-out leaves the active state alone. A timed one activates the object
    // first, so a hidden character appears and then dissolves.
    if (!fadeOut || !isInstant) Owner().SetActive(true);
    SetShader(isInstant && !fadeOut ? EffectShaderType::Normal : EffectShaderType::Dissolve);
    if (!isInstant) _fade = StartRoutine(FadeCharacterRoutine(fadeOut, fadeTime, tookOver));
}

Routine CharacterAnimation::FadeCharacterRoutine(bool fadeOut, float fadeTime, bool tookOver) {
    // The fade it replaces may already have drawn this frame.
    if (tookOver) co_await EndOfFrame();
    // `fadeTime` isn't 0 here, as instant fades start no routine. After 0.5 of 2 seconds a
    // fade-out has reached 0.75 and a fade-in 0.25.
    for (float elapsed = 0; elapsed < fadeTime; elapsed += Time::Delta()) {
        SetFadeValue(fadeOut ? 1 - elapsed / fadeTime : elapsed / fadeTime);
        co_await NextFrame();
    }
    // The loop stops short of the end value, so it is written exactly here. Only then may the
    // object be hidden or the dissolve shader replaced.
    SetFadeValue(fadeOut ? 0 : 1);
    fadeOut ? Owner().SetActive(false) : SetShader(EffectShaderType::Normal);
}

// The body's own materials rather than the renderer's, which may be the inactive one that all characters share.
void CharacterAnimation::SetShader(EffectShaderType type) {
    const auto holder = EffectShaderHolder::Instance();
    for (const Shared<Material>& material : _originalMaterials) holder->SetShader(*material, type);
    // Items change with the body, hidden ones included, so that one shown later matches it.
    for (const Shared<Material>& material : _items.Materials()) holder->SetShader(*material, type);
}

void CharacterAnimation::SetFadeValue(float value) {
    for (const Shared<Material>& material : _originalMaterials) material->SetFloat("_Fade", value);
    for (const Shared<Material>& material : _items.Materials()) material->SetFloat("_Fade", value);
}

void CharacterAnimation::CurrentAttackEndTime(float animDuration) {
    // Only the duration goes out; the signal doesn't say which character attacks.
    PerHost<AttackSignals>().AttackBegan.Raise(animDuration);
}

void CharacterAnimation::HitEventCallback(int remainingHits) {
    PerHost<AttackSignals>().HitLanded.Raise(remainingHits);
}

}  // namespace Velmora
