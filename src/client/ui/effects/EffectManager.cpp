/*
 * Creates effects from named entries and keeps a list of the live ones. The public ways to play
 * one all end in Create, which copies the template, sets up its controller and lists it; they
 * differ in parent and placing. An effect leaves the list through DestroyEffect, DestroyAllEffects
 * or its controller's OnDestroy.
 */
#include "client/ui/effects/EffectManager.h"

#include "core/logging/Console.h"
#include "core/types/Describe.h"
#include "engine/render/Camera.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Widget.h"

namespace Kestrix::Sdk::UX::Effect {
namespace {

using namespace Engine;

void PlaceAt(SceneObject& effect, const SceneObject& target, const EffectManager::EffectData& data) {
    // The local place of an effect that is not attached is its place in the world.
    const Vec3 origin = data.AttachToParent ? Vec3() : target.Position();
    const Quat facing = data.AttachToParent ? Quat() : target.Rotation();
    // When not attached, the offset runs along the world's axes: a target at (10, 0, 0) and an
    // offset of (1, 0, 0) give (11, 0, 0), however the target is turned. When attached, it is in
    // the target's own space. Without the flag, this step leaves the position alone.
    if (data.UsePosition) effect.SetLocalPosition(origin + data.PositionOffset);
    if (data.UseRotation) effect.SetLocalRotation(facing * Euler(data.RotationOffset));
}

}  // namespace

DESCRIBE(EffectManager::EffectData) {
    type.REQUIRED_FIELDS(EType, Data)
        .FIELDS(Duration, AttachToParent, UsePosition, PositionOffset, UseRotation, RotationOffset);
}

DESCRIBE(EffectManager) {
    type.Base<AssetHolder>().FIELDS(Effects);
}

Handle<EffectController> EffectManager::PlayEffect(std::string_view name, SceneObject& target, bool isOptional) {
    const EffectData* data = GetData(name);
    // Create looks the name up again and fails too, which logs the error and gives the empty
    // handle.
    if (!data) return isOptional ? nullptr : Create(name, nullptr, 0);

    const Handle<EffectController> effect = Create(name, data->AttachToParent ? &target : nullptr, data->Duration);
    // Needs no test of the effect, since Create comes back empty only for a name without an entry.
    PlaceAt(effect->Owner(), target, *data);
    return effect;
}

Handle<EffectController> EffectManager::PlayEffect(std::string_view name, Vec3 position, float duration) {
    const Handle<EffectController> effect = AttachEffect(name, EffectContainer(), duration);
    if (effect) effect->Owner().SetPosition(position);
    return effect;
}

Handle<EffectController> EffectManager::AttachEffect(std::string_view name, SceneObject& toMe, float duration,
                                                     Vec3 offset) {
    const Handle<EffectController> effect = Create(name, &toMe, duration);
    // Keeps the template's rotation but sets its scale to 1.
    if (effect) effect->Owner().SetLocalPose(offset, effect->Owner().LocalRotation(), Vec3(1));
    return effect;
}

Handle<EffectController> EffectManager::FollowEffect(std::string_view name, SceneObject& followThis, float duration,
                                                     Vec3 offset) {
    // The container is the parent, so the effect neither turns with the followed object nor ends
    // with it. The controller's update does the moving, which is why the offset goes there and not
    // into this call.
    Handle<EffectController> effect = AttachEffect(name, EffectContainer(), duration);
    if (!effect) return {};
    effect->FollowThis = &followThis;
    effect->Offset = offset;
    return effect;
}

Handle<EffectController> EffectManager::HudEffect(std::string_view name, Vec3 worldPos, const Camera& camera,
                                                  SceneObject& canvasParent, float duration) {
    Handle<EffectController> effect = Create(name, &canvasParent, duration);
    if (!effect) return {};
    // Worked out once, so the effect keeps its spot on the canvas when the camera moves later.
    const Vec3 inView = camera.WorldToViewport(worldPos);
    const Handle<Widget> widget = effect->Owner().GetOrAddComponent<Widget>();
    effect->Owner().SetLocalPosition(inView);
    widget->SetAnchors(inView, inView);
    widget->SetAnchoredPosition(inView);
    return effect;
}

Handle<SceneObject> EffectManager::GetTemplate(std::string_view name) const {
    const EffectData* data = GetData(name);
    // A missing entry gives null and, unlike in Create, no error in the log.
    return data ? data->Data : nullptr;
}

SceneObject& EffectManager::EffectContainer() {
    if (!_effectContainer) _effectContainer = SceneObject::Create("EffectContainer");
    return *_effectContainer;
}

void EffectManager::DestroyEffect(Handle<EffectController> effect) {
    // An effect that is not listed is left alone, so a second call does nothing, and neither does
    // one for an effect that was handed over.
    if (_activeEffects.Remove(effect) && effect) effect->Owner().Destroy();
}

void EffectManager::DestroyAllEffects() {
    // The list is emptied before the loop because a controller's OnDestroy calls RemoveEffect,
    // which would otherwise change the list being walked.
    for (const Handle<EffectController>& effect : std::exchange(_activeEffects, {})) {
        if (effect) effect->Owner().Destroy();
    }
}

const EffectManager::EffectData* EffectManager::GetData(std::string_view name) const {
    // The first entry of that name wins. The pointer is good only while Effects is unchanged.
    const auto found = std::ranges::find(Effects, name, &EffectData::EType);
    return found == Effects.end() ? nullptr : &*found;
}

Handle<EffectController> EffectManager::Create(std::string_view name, SceneObject* parent, float duration) {
    const EffectData* data = GetData(name);
    if (!data) {
        Console::LogError(Format("Required effect not defined: {0}", name));
        return {};
    }
    const Handle<SceneObject> object = Instantiate(data->Data, parent);
    object->SetName(data->EType);
    // A template may bring its own controller; its Duration is then overwritten here.
    const Handle<EffectController> effect = object->GetOrAddComponent<EffectController>();
    effect->Duration = duration;
    // Lets OnDestroy take the effect off the list when it ends by other means.
    effect->_manager = this;

    // One that never became active is told of no end.
    _activeEffects.RemoveAll([](const Handle<EffectController>& live) { return !live; });
    _activeEffects.Add(effect);
    return effect;
}

}  // namespace Kestrix::Sdk::UX::Effect
