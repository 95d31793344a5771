#pragma once

#include <array>

#include "game/shell/camera/SceneCameraSettings.h"

namespace Engine {
class Animator;
class Camera;
class PostProcessVolume;
}  // namespace Engine

namespace Velmora {

/// The one camera rig, kept across scenes: the main camera, an overlay and the tutorial's two, which share their lens
/// and their place. A scene may bring a rig of its own to say where the camera stands; that one hands its pose over and
/// goes.
class MainCamera final : public Engine::Component {
public:
    /// What is not given stays as it is.
    struct LookOverride {
        Optional<bool> ColorGradingEnabled{};
        Optional<float> ColorGradingContribution{};
        Shared<Engine::Texture> ColorGradingLookupTableTexture{};
        Optional<bool> VignetteEnabled{};
        Optional<float> VignetteIntensity{};
        Optional<float> VignetteSmoothness{};
        Optional<bool> DepthOfFieldEnabled{};
        Optional<float> DepthOfFieldFocusDistance{};
        Optional<float> DepthOfFieldAperture{};
        Optional<float> DepthOfFieldFocalLength{};
        Optional<bool> BloomEnabled{};
        Optional<float> BloomIntensity{};
        Optional<float> BloomThreshold{};
        Optional<float> BloomThresholdEasing{};
        Optional<Engine::Color> BloomColor{};
        Optional<bool> GrainEnabled{};
        Optional<bool> GrainColored{};
        Optional<float> GrainIntensity{};
        Optional<float> GrainSize{};
    };

    static void Describe(TypeBuilder<MainCamera>& type);

    /// Empty before the first rig exists.
    static Handle<MainCamera> Instance();

    Handle<Engine::Camera> Camera;
    Handle<Engine::Camera> OverlayCamera;
    Handle<Engine::Camera> FTUECamera;
    Handle<Engine::Camera> FTUEUIOverlayCamera;
    /// Holds the five effects, and with them the lens's focus distance, aperture and focal length.
    Handle<Engine::PostProcessVolume> PostProcessMainVolume;

    Engine::Vec3 Position() const { return Owner().Position(); }
    void SetPosition(Engine::Vec3 position) { Owner().SetPosition(position); }
    Engine::Quat Rotation() const { return Owner().Rotation(); }
    void SetRotation(Engine::Quat rotation) { Owner().SetRotation(rotation); }
    /// Of the cameras within the rig.
    Engine::Vec3 LocalPosition() const;
    void SetLocalPosition(Engine::Vec3 position);
    void SetPullback(float distance) { SetLocalPosition({0, 0, distance}); }
    float FieldOfView() const;
    void SetFieldOfView(float degrees);
    bool UsesScaling() const { return _useScaling; }

    /// A field of view below 1 and a focus distance below 0.1 count as not given, and take defaults.
    void LookAt(Engine::Vec3 position, Engine::Quat rotation, float fieldOfView, float focusDistance, float aperture,
                float focalLength, Engine::Vec3 localPosition);

    // Of the main and the overlay camera.
    void Enable() { SetCamerasEnabled(true); }
    void Disable() { SetCamerasEnabled(false); }

    void PlaySkillEffect(int sequence);

    void ApplySceneCameraSettings(const SceneCameraSettingsData& data);
    /// Only the latest override can be undone.
    void ApplyOverrideSceneCameraSettings(const LookOverride& look);
    void RestoreOverrideSceneCameraSettings();

private:
    void OnCreate() override;
    void OnUpdate() override;

    std::array<Engine::Camera*, 4> Cameras() const;
    void SetCamerasEnabled(bool enabled);
    void HandOverTo(MainCamera& rig);
    Engine::Routine DestroyStrayCameras();
    SceneCameraSettingsData CurrentLook() const;
    void SetLook(const SceneCameraSettingsData& data);

    Handle<Engine::Animator> _animator;
    /// Keeps the horizontal view of the reference ratio on narrower screens.
    bool _useScaling = false;
    float _referenceAspectRatio = 1.7786666f;
    Optional<SceneCameraSettingsData> _lookBeforeOverride;
};

}  // namespace Velmora
