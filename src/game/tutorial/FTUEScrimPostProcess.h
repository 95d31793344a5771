#pragma once

#include "engine/render/PostProcessing.h"

namespace Velmora {

/// Darkens its camera's picture, fading in, but for a pool of light round one object. It does not follow that object.
class FTUEScrimPostProcess final : public Engine::ImageEffect {
public:
    static void Describe(TypeBuilder<FTUEScrimPostProcess>& type);

    Handle<Engine::SceneObject> Target() const { return _target; }

    /// An empty target keeps the last one.
    void SetTarget(Handle<Engine::SceneObject> target);

    /// Tells the shader where the target is now.
    void SetShaderData() const;

private:
    void OnEnable() override;
    void OnDisable() override { StopAllRoutines(); }
    Engine::Routine CoFadeIn();

    Handle<Engine::SceneObject> _target;
};

}  // namespace Velmora
