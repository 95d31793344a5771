/*
 * Small components that each hand one setting to the renderer, the camera or the shaders when they
 * are created, started or enabled. Only SetGlobalFloats goes on working, sending the unscaled time
 * in every update.
 */
#include "game/ux/look/RenderHelpers.h"

#include "core/types/Describe.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Time.h"
#include "game/ux/look/SceneSettings.h"

namespace Velmora {

using namespace Engine;

DESCRIBE(SetGlobalFloats) {
    type.Base<Component>().FIELDS(_dissolveFadeTex);
}

void SetGlobalFloats::OnCreate() {
    ShaderGlobals().SetTexture("_FadeTex", _dissolveFadeTex);
}

void SetGlobalFloats::OnUpdate() {
    // Static, so that the name is turned into an id once and not in every update.
    static const PropertyId unscaledTime("_unscaledTime");
    ShaderGlobals().SetFloat(unscaledTime, Time::UnscaledNow());
}

DESCRIBE(RenderQueue) {
    type.Base<Component>().FIELDS(_renderer, _renderQueue);
}

void RenderQueue::OnStart() {
    if (!_renderer) return;
    // The queue is written to the materials themselves, so whatever else draws with the same ones
    // moves too.
    for (const Shared<Material>& material : _renderer->Materials()) material->RenderQueue = _renderQueue;
}

DESCRIBE(MaterialPropertyBlockTool) {
    type.Base<Component>().REQUIRED_FIELDS(_renderer).FIELDS(Properties);
}

void MaterialPropertyBlockTool::OnCreate() {
    _renderer->Properties = Properties;
}

DESCRIBE(TemplateLightmapData) {
    type.Base<Component>().FIELDS(_lightmaps, _dirLightmaps);
}

void TemplateLightmapData::OnEnable() {
    // Enabling this again adds nothing while the set's first map is still in the scene.
    ApplyLightmaps(_lightmaps, _dirLightmaps);
}

DESCRIBE(PostProcessCameraCutClear) {
    type.Base<Component>().FIELDS(_layer);
}

void PostProcessCameraCutClear::OnEnable() {
    // Effects that blend in earlier frames would otherwise carry the old view across the cut.
    if (_layer) _layer->ResetHistory();
}

DESCRIBE(RenderDepthTexture) {
    type.Base<Component>();
}

void RenderDepthTexture::OnCreate() {
    if (const auto camera = GetComponent<Camera>()) camera->DepthTexture = true;
}

}  // namespace Velmora
