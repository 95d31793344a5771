/*
 * Tells the scrim's shader where its target stands on the screen, and fades the scrim in each time
 * it is enabled. The place is computed when a target is set or SetShaderData is called, not every
 * frame.
 */
#include "game/tutorial/FTUEScrimPostProcess.h"

#include "core/types/Describe.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Time.h"

namespace Velmora {

using namespace Engine;

namespace {

/// From a figure's feet to its chest.
constexpr Vec3 c_targetOffset{0, 1.1f, 0};
// In shares of the screen: 0.995 across counts as the edge, and so does a target off the screen,
// as its place is clamped to 0 or 1.
constexpr float c_screenEdge = 0.01f;

}  // namespace

DESCRIBE(FTUEScrimPostProcess) {
    type.Base<ImageEffect>();
}

void FTUEScrimPostProcess::SetTarget(Handle<SceneObject> target) {
    // A null target is ignored, and the former one stays.
    if (!target) return;
    _target = target;
    SetShaderData();
}

void FTUEScrimPostProcess::SetShaderData() const {
    if (!_target) return;
    const Vec3 viewport = GetComponent<Camera>()->WorldToViewport(_target->Position() + c_targetOffset);
    const Vec2 place = glm::clamp(Vec2(viewport), 0.0f, 1.0f);
    const bool isAtEdge = std::min(place.x, place.y) < c_screenEdge || std::max(place.x, place.y) > 1 - c_screenEdge;
    const float ahead = glm::dot(Owner().Forward(), _target->Position() - Owner().Position());

    // Between the edge and the 0.2 limit the distance itself is passed on, which is negative
    // behind the camera.
    ShaderGlobals().SetFloat("_SCREENPOSINFRONT", isAtEdge ? 0 : ahead > 0.2f ? 1 : ahead);
    ShaderGlobals().SetFloat("_SCREENPOSNORMALIZEDX", place.x);
    ShaderGlobals().SetFloat("_SCREENPOSNORMALIZEDY", place.y);
}

void FTUEScrimPostProcess::OnEnable() {
    if (!Material) return SetEnabled(false);
    StartRoutine(CoFadeIn());
}

Routine FTUEScrimPostProcess::CoFadeIn() {
    // The lower bound keeps a fade time of zero from dividing by zero.
    const float fadeInTime = std::max(Material->GetFloat("_FadeInTime"), 0.001f);
    // It ends as soon as it would reach full strength, which it never shows.
    for (float opacity = 0; opacity < 1; opacity += Time::Delta() / fadeInTime) {
        ShaderGlobals().SetFloat("_SCRIMOPACITY", opacity);
        co_await NextFrame();
    }
}

}  // namespace Velmora
