#pragma once

#include "client/ui/effects/EffectController.h"
#include "runtime/AssetHolder.h"

namespace Engine {
class Camera;
}

namespace Kestrix::Sdk::UX::Effect {

/// The catalogue of visual effects, and those of them that are alive. A name that it lacks is logged as an error and
/// gives no effect.
class EffectManager final : public Core::AssetHolder<EffectManager> {
public:
    struct EffectData {
        static void Describe(TypeBuilder<EffectData>& type);

        std::string EType;
        /// The template.
        Handle<Engine::SceneObject> Data;
        /// 0 or less for no end.
        float Duration = 0;
        bool AttachToParent = false;
        bool UsePosition = false;
        Engine::Vec3 PositionOffset;
        bool UseRotation = false;
        Engine::Vec3 RotationOffset;
    };

    static void Describe(TypeBuilder<EffectManager>& type);

    List<EffectData> Effects;

    /// Placed at the target, and timed, as its entry says.
    Handle<EffectController> PlayEffect(std::string_view name, Engine::SceneObject& target, bool isOptional = false);

    // These take only the template from the entry.

    Handle<EffectController> PlayEffect(std::string_view name, Engine::Vec3 position, float duration);
    Handle<EffectController> AttachEffect(std::string_view name, Engine::SceneObject& toMe, float duration,
                                          Engine::Vec3 offset = {});
    Handle<EffectController> FollowEffect(std::string_view name, Engine::SceneObject& followThis, float duration,
                                          Engine::Vec3 offset = {});
    /// On a widget that covers the camera's view, anchored where the camera now sees that point.
    Handle<EffectController> HudEffect(std::string_view name, Engine::Vec3 worldPos, const Engine::Camera& camera,
                                       Engine::SceneObject& canvasParent, float duration);

    Handle<Engine::SceneObject> GetTemplate(std::string_view name) const;
    /// The parent of the free effects; it goes with its scene and is made again.
    Engine::SceneObject& EffectContainer();

    /// Only if it is one of the live effects.
    void DestroyEffect(Handle<EffectController> effect);
    /// Hands the effect over to the caller: it no longer ends by itself.
    void RemoveEffect(Handle<EffectController> effect) { _activeEffects.Remove(effect); }
    void DestroyAllEffects();
    /// An effect that was destroyed by other means, as with its parent, is no longer among them.
    int ActiveEffectCount() const { return _activeEffects.Count(); }

private:
    const EffectData* GetData(std::string_view name) const;
    Handle<EffectController> Create(std::string_view name, Engine::SceneObject* parent, float duration);

    Handle<Engine::SceneObject> _effectContainer;
    List<Handle<EffectController>> _activeEffects;
};

}  // namespace Kestrix::Sdk::UX::Effect
