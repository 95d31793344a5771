/*
 * Keeps the scene settings in force, one per host, and applies their sky, look and fog. Enabling
 * one links it to its predecessor and puts it on top; disabling the top one puts that predecessor
 * back and applies it again. The look goes through the camera rig, whereas sky and fog go straight
 * to the render settings.
 */
#include "game/shell/camera/SceneCameraSettings.h"

#include "core/types/Describe.h"
#include "engine/render/Material.h"
#include "engine/render/PropertyBlock.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/scene/PerHost.h"
#include "game/shell/camera/MainCamera.h"

namespace Velmora {

DESCRIBE(SceneCameraSettingsData) {
    type.FIELDS(ColorGradingEnabled, ColorGradingContribution, ColorGradingLookupTableTexture)
        .FIELDS(VignetteEnabled, VignetteIntensity, VignetteSmoothness)
        .FIELDS(DepthOfFieldEnabled, DepthOfFieldFocusDistance, DepthOfFieldAperture, DepthOfFieldFocalLength,
                DepthOfFieldSceneWideApertureAndFocalLengthEnabled)
        .FIELDS(BloomEnabled, BloomIntensity, BloomThreshold, BloomThresholdEasing, BloomColor)
        .FIELDS(GrainEnabled, GrainColored, GrainIntensity, GrainSize)
        .FIELDS(DialogueVignetteEnabled, DialogueVignetteIntensity, DialogueVignetteSmoothness)
        .FIELDS(DialogueDepthOfFieldEnabled, DialogueDepthOfFieldFocusDistance, DialogueDepthOfFieldAperture,
                DialogueDepthOfFieldFocalLength);
}

namespace Location {

namespace {

/// The top of the chain of those enabled.
struct InForce {
    Handle<SceneCameraSettings> Settings;
};

}  // namespace

DESCRIBE(SceneCameraSettings) {
    type.Base<Component>().FIELDS(CameraData, SkyBoxMaterial, FogEnabled, FogColor, FogStart, FogEnd);
}

Handle<SceneCameraSettings> SceneCameraSettings::Instance() {
    return Engine::PerHost<InForce>().Settings;
}

void SceneCameraSettings::OnEnable() {
    // Must be read before this one takes over, or it would become its own parent.
    _parent = Instance();
    Engine::PerHost<InForce>().Settings = this;
    UpdateSceneCameraSettings();
}

void SceneCameraSettings::OnDisable() {
    // One that is not in force stays in the chain of those above it.
    if (Instance() != this) return;
    Engine::PerHost<InForce>().Settings = _parent;
    // Without a parent nothing is in force any more, and the sky, look and fog applied last stay
    // as they are.
    if (_parent) _parent->UpdateSceneCameraSettings();
}

void SceneCameraSettings::UpdateSceneCameraSettings() const {
    if (SkyBoxMaterial) Engine::RenderSettings::Current().Skybox = SkyBoxMaterial;
    // Without a rig the look waits: the first rig fetches it on creation.
    if (const auto rig = MainCamera::Instance()) rig->ApplySceneCameraSettings(CameraData);
    // The rig applies the fog too, but this call covers the case without one.
    ApplyFog();
}

void SceneCameraSettings::ApplyFog() const {
    Engine::RenderSettings& settings = Engine::RenderSettings::Current();
    settings.Fog = FogEnabled;
    settings.FogColor = FogColor;
    settings.FogStart = FogStart;
    settings.FogEnd = FogEnd;
    // The shader value is inverted: 0 with fog, 1 without.
    Engine::ShaderGlobals().SetFloat("_IfFogEnabledZeroIfDisabledOne", FogEnabled ? 0 : 1);
}

}  // namespace Location
}  // namespace Velmora
