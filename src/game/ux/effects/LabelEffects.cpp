/*
 * Sets a label's alpha each frame from how far its anchor stands from the horizontal middle of the
 * main camera's view.
 */
#include "game/ux/effects/LabelEffects.h"

#include "core/types/Describe.h"
#include "engine/render/Camera.h"
#include "engine/ui/graphics/Label.h"

namespace Velmora {

using namespace Engine;

DESCRIBE(FadeOnScreenBorders) {
    type.Base<Component>().REQUIRED_FIELDS(Target).FIELDS(FadeCurve);
}

void FadeOnScreenBorders::OnUpdate() {
    const Handle<Camera> camera = Camera::Main();
    if (!camera) return;
    const SceneObject& anchor = Owner().Parent() ? *Owner().Parent() : Owner();
    // A viewport x of 0.5 gives 0 and 0.75 gives 0.5; beyond an edge it exceeds 1, and the clamp
    // treats that as the edge.
    const float fromMiddle = std::abs(camera->WorldToViewport(anchor.Position()).x * 2 - 1);
    Target->SetAlpha(FadeCurve.Evaluate(1 - Clamp01(fromMiddle)));
}

}  // namespace Velmora
