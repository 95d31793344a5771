#pragma once

#include "engine/scene/Component.h"

namespace Velmora::Location {

/// The light that figures get on top of the scene's own: four directional lights and two master intensities.
class SceneShaderSettingsBase : public Engine::Component {
public:
    struct DirectionalLight {
        static void Describe(TypeBuilder<DirectionalLight>& type);

        Engine::Color Color;
        Engine::Vec4 Normal;
        /// Whole degrees, from which the light was set up. Kept and copied with it; the shaders see only the normal.
        int32_t Bearing = 0;
        int32_t Altitude = 0;
    };

    static void Describe(TypeBuilder<SceneShaderSettingsBase>& type);

    float CharacterDirectionalLightMasterIntensity = 1;
    float CharacterProbeLightMasterIntensity = 1;
    // Garish, so that one which was forgotten shows.
    DirectionalLight CharacterDirectionalLightA{{1, 0, 1, 1}, {0.5f, 0.75f, 0.5f, 1}, 45, 0};
    DirectionalLight CharacterDirectionalLightB{{1, 0, 0, 1}, {-0.5f, 0.75f, 0.5f, 1}, 135, 75};
    DirectionalLight CharacterDirectionalLightC{{0, 1, 1, 1}, {0.5f, -0.75f, -0.5f, 1}, 225, 0};
    DirectionalLight CharacterDirectionalLightD{{0, 0, 1, 1}, {-0.5f, -0.75f, -0.5f, 1}, 315, 0};

    /// Writes the shader globals, which stay until somebody else does.
    void ApplySceneShaderSettings() const;
    void CopyShaderSettings(const SceneShaderSettingsBase& settings);
};

/// The latest enabled is in force; when it is disabled, the one that was in force before it comes back, even if that
/// one has been disabled meanwhile, as long as it still exists.
class SceneShaderSettings final : public SceneShaderSettingsBase {
public:
    static void Describe(TypeBuilder<SceneShaderSettings>& type);

    static Handle<SceneShaderSettings> Instance();

private:
    void OnEnable() override;
    void OnDisable() override;

    /// The one in force when this one was enabled. Weak: the chain may lead to a destroyed one, or round in a circle.
    Handle<SceneShaderSettings> _parent;
};

/// Applies the settings on or above its object in every frame, so that a clip can animate them.
class SceneShaderSettingsAnimator final : public Engine::Component {
public:
    static void Describe(TypeBuilder<SceneShaderSettingsAnimator>& type);

private:
    void OnUpdate() override;
};

/// Gives its lights to a scene's settings for the length of a shot. When it ends, those of the override before it come
/// back; after the first, its own stay.
class SceneShaderSettingsCameraOverride final : public SceneShaderSettingsBase {
public:
    static void Describe(TypeBuilder<SceneShaderSettingsCameraOverride>& type);

    Handle<SceneShaderSettings> TargetSettings;

private:
    void OnEnable() override;
    void OnDisable() override;
    void ApplySettings(const SceneShaderSettingsBase& settings);

    Handle<SceneShaderSettingsCameraOverride> _lastSettings;
};

}  // namespace Velmora::Location
