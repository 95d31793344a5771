#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Material;
class Texture;
}  // namespace Engine

namespace Velmora {

/// The post-processing with which a scene is shown.
struct SceneCameraSettingsData {
    static void Describe(TypeBuilder<SceneCameraSettingsData>& type);

    bool ColorGradingEnabled = false;
    float ColorGradingContribution = 1;
    Shared<Engine::Texture> ColorGradingLookupTableTexture;

    bool VignetteEnabled = false;
    float VignetteIntensity = 0.35f;
    float VignetteSmoothness = 0.6f;

    bool DepthOfFieldEnabled = false;
    float DepthOfFieldFocusDistance = 10;
    float DepthOfFieldAperture = 5.6f;
    float DepthOfFieldFocalLength = 50;
    /// The street's camera paths take this aperture and focal length instead of their own.
    bool DepthOfFieldSceneWideApertureAndFocalLengthEnabled = false;

    bool BloomEnabled = false;
    float BloomIntensity = 1;
    float BloomThreshold = 0.95f;
    float BloomThresholdEasing = 0.3f;
    Engine::Color BloomColor;

    bool GrainEnabled = false;
    bool GrainColored = false;
    float GrainIntensity = 0.2f;
    float GrainSize = 1;

    // What a dialogue overrides while it is open.
    bool DialogueVignetteEnabled = false;
    float DialogueVignetteIntensity = 0.35f;
    float DialogueVignetteSmoothness = 0.6f;
    bool DialogueDepthOfFieldEnabled = false;
    float DialogueDepthOfFieldFocusDistance = 10;
    float DialogueDepthOfFieldAperture = 5.6f;
    float DialogueDepthOfFieldFocalLength = 50;
};

namespace Location {

/// A scene's sky, fog and post-processing. The latest enabled is in force; when it is disabled, the one that was in
/// force before it comes back, even if that one has been disabled meanwhile, as long as it still exists.
class SceneCameraSettings final : public Engine::Component {
public:
    static void Describe(TypeBuilder<SceneCameraSettings>& type);

    /// The one in force, if any.
    static Handle<SceneCameraSettings> Instance();

    void UpdateSceneCameraSettings() const;
    void ApplyFog() const;

    SceneCameraSettingsData CameraData;
    /// Without one the sky stays as it is.
    Shared<Engine::Material> SkyBoxMaterial;
    bool FogEnabled = false;
    Engine::Color FogColor = Engine::Color::Grey;
    float FogStart = 0;
    float FogEnd = 300;

private:
    void OnEnable() override;
    void OnDisable() override;

    /// The one in force when this one was enabled. Weak: the chain may lead to a destroyed one, or round in a circle.
    Handle<SceneCameraSettings> _parent;
};

}  // namespace Location
}  // namespace Velmora
