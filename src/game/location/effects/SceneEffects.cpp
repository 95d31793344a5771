/*
 * Runs small scene components that share no state with one another. Effects are played through the
 * `EffectManager`, after a delay or at an interval, while the others work directly on materials,
 * objects, an animation or the main camera. Settings come from the described fields, and the
 * engine's callbacks do the rest.
 */
#include "game/location/effects/SceneEffects.h"

#include "client/ui/effects/EffectManager.h"
#include "core/types/Describe.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Random.h"
#include "engine/scene/Time.h"
#include "game/shell/camera/MainCamera.h"

namespace Velmora {

using namespace Engine;
using Kestrix::Sdk::UX::Effect::EffectManager;

DESCRIBE(EffectContainer) {
    type.Base<Component>().REQUIRED_FIELDS(effectName);
    type.FIELDS(delay, useSpawnLocationAsParent, spawnLocation, autoDestroyAfter);
}

void EffectContainer::OnEnable() {
    _spawning = StartRoutine(CoSpawn());
}

Routine EffectContainer::CoSpawn() {
    co_await Seconds(delay);
    SceneObject& place = spawnLocation ? *spawnLocation : Owner();
    _spawnedEffect = EffectManager::Instance()->PlayEffect(effectName, place.Position(), autoDestroyAfter);
    // The effect is played at the place's position first and only then hung below it, so that it
    // follows the place from there on.
    if (_spawnedEffect && useSpawnLocationAsParent) _spawnedEffect->Owner().SetParent(&place);
}

void EffectContainer::OnDisable() {
    // Disabling during the delay cancels the effect; otherwise it would still appear afterwards,
    // with nothing left to remove it.
    _spawning.Stop();
    if (_spawnedEffect) EffectManager::Instance()->DestroyEffect(_spawnedEffect);
}

DESCRIBE(EffectAutoSpawner) {
    type.Base<Component>().REQUIRED_FIELDS(_effectToSpawn).FIELDS(_startDelay, _spawnEveryXSecond, _autoDestroyAfter);
}

void EffectAutoSpawner::OnUpdate() {
    _timeToNextSpawn -= Time::Delta();
    if (_timeToNextSpawn > 0) return;
    // Adding the interval keeps the overshoot, so the rate does not drift: at 5 seconds, a timer
    // at -0.1 goes to 4.9. After a very long frame it can stay below zero, and then one effect a
    // frame follows until it has caught up.
    _timeToNextSpawn += _spawnEveryXSecond;
    EffectManager::Instance()->AttachEffect(_effectToSpawn, Owner(), _autoDestroyAfter);
}

DESCRIBE(UVScroll) {
    type.Base<Component>().REQUIRED_FIELDS(_renderer).FIELDS(_texPropertyName, _scrollDirection);
}

void UVScroll::OnCreate() {
    _mats = _renderer->Materials();
    _textureId = _texPropertyName;
}

void UVScroll::OnUpdate() {
    for (const auto& material : _mats) {
        // Scaled by the frame time, so the speed does not depend on the frame rate: 0.5 a second
        // over a frame of 0.02 seconds moves the texture by 0.01.
        material->SetTextureOffset(_textureId,
                                   material->GetTextureOffset(_textureId) + _scrollDirection * Time::Delta());
    }
}

DESCRIBE(TurnRandomlyOn) {
    type.Base<Component>().REQUIRED_FIELDS(_sceneObject).FIELDS(_chanceToTurnOn);
}

void TurnRandomlyOn::OnStart() {
    _sceneObject->SetActive(Random::Value() <= _chanceToTurnOn);
}

DESCRIBE(GenericAnimationController) {
    type.Base<Component>().FIELDS(_minSpeed, _maxSpeed, _minOffset, _maxOffset);
}

void GenericAnimationController::OnStart() {
    const auto animation = GetComponent<AnimationPlayer>();
    if (!animation) return;
    // Speed and head start are rolled separately. With the default limits a roll of 0.5 gives a
    // speed of 0.7, while the head start is 0.6 whatever the roll, as both its limits are equal.
    animation->Speed = Lerp(_minSpeed, _maxSpeed, Random::Value());
    animation->Advance(Lerp(_minOffset, _maxOffset, Random::Value()));
}

DESCRIBE(AnimationScreenShaker) {
    type.Base<Component>().HANDLERS(ScreenShake);
}

void AnimationScreenShaker::ScreenShake(int32_t id) {
    if (const auto rig = MainCamera::Instance()) rig->PlaySkillEffect(id);
}

}  // namespace Velmora
