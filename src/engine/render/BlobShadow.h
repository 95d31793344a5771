#pragma once

#include "engine/render/Renderer.h"

namespace Engine {

class MeshRenderer;

/// A soft dark patch on the ground at its object's height. It fades with the "_Fade" of the first mesh below it.
class BlobShadow final : public Renderer {
public:
    static void Describe(TypeBuilder<BlobShadow>& type);

    void Submit(View& view) override;

    float Radius = 0.6f;
    float Opacity = 0.55f;
    /// The patch lies under this instead, such as the hips of a figure that lunges or falls.
    Handle<SceneObject> Follow;

private:
    float CasterFade();

    Handle<MeshRenderer> _caster;
};

}  // namespace Engine
