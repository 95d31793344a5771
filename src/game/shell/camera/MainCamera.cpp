/*
 * Keeps one camera rig per host; a rig created while it exists passes on its pose and lens values
 * and destroys itself. Place and field of view are written to all four cameras and read back from
 * the main one, while the post-processing volume holds the look. The rig and the scene settings
 * may come to exist in either order: settings push their look when enabled, and the first rig
 * fetches it on creation. An override first saves the look it is about to change, and the restore
 * applies that saved look once.
 */
#include "game/shell/camera/MainCamera.h"

#include "core/types/Describe.h"
#include "engine/animation/Animator.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessing.h"
#include "engine/routines/Routine.h"
#include "engine/scene/PerHost.h"
#include "engine/scene/Scenes.h"

namespace Velmora {

using namespace Engine;
using Location::SceneCameraSettings;

namespace {

constexpr float c_defaultFieldOfView = 45;
constexpr float c_defaultFocusDistance = 5;

// Prefers the focus distance of the scene settings in force; 5 serves only while there are none.
float DefaultFocusDistance() {
    const auto scene = SceneCameraSettings::Instance();
    return scene ? scene->CameraData.DepthOfFieldFocusDistance : c_defaultFocusDistance;
}

template <class T>
void Override(T& value, const Optional<T>& with) {
    // A given false or 0 still counts as given and is written; only an empty optional leaves the
    // value alone.
    if (with) value = *with;
}

}  // namespace

DESCRIBE(MainCamera) {
    // The required handles are dereferenced without a check throughout the class, whereas the
    // animator may be absent.
    type.Base<Component>()
        .REQUIRED_FIELDS(Camera, OverlayCamera, FTUECamera, FTUEUIOverlayCamera, PostProcessMainVolume)
        .FIELDS(_animator, _useScaling, _referenceAspectRatio);
}

Handle<MainCamera> MainCamera::Instance() {
    return PerHost<Handle<MainCamera>>();
}

void MainCamera::OnCreate() {
    // A later rig must leave here, before it can replace the instance or be kept across scenes
    // itself.
    if (const auto rig = Instance()) return HandOverTo(*rig);

    PerHost<Handle<MainCamera>>() = this;
    Owner().KeepAcrossScenes();
    StartRoutine(DestroyStrayCameras());
    // Settings enabled before any rig existed found none to apply their look to, so the rig
    // catches up here.
    if (const auto scene = SceneCameraSettings::Instance()) ApplySceneCameraSettings(scene->CameraData);
}

// Passes on the pose, field of view and three lens values, but no other effect. They are read
// before this rig's owner is destroyed.
void MainCamera::HandOverTo(MainCamera& rig) {
    const DepthOfField& lens = PostProcessMainVolume->DepthOfField;
    rig.LookAt(Position(), Rotation(), FieldOfView(), lens.FocusDistance, lens.Aperture, lens.FocalLength,
               LocalPosition());
    Owner().Destroy();
}

// Runs once, for the first rig, a frame after its creation. Only root objects with the tag are
// destroyed, and the rig's own owner is spared although it may carry the same tag.
Routine MainCamera::DestroyStrayCameras() {
    co_await NextFrame();
    for (const Scene* scene : Scenes::All()) {
        for (const auto& root : scene->Roots()) {
            if (root->Tag() == "MainCamera" && root.get() != &Owner()) root->Destroy();
        }
    }
}

// The setters go through this list, so the main camera's values can speak for all four in the
// getters.
std::array<Camera*, 4> MainCamera::Cameras() const {
    return {&*Camera, &*OverlayCamera, &*FTUECamera, &*FTUEUIOverlayCamera};
}

Vec3 MainCamera::LocalPosition() const {
    return Camera->Owner().LocalPosition();
}

void MainCamera::SetLocalPosition(Vec3 position) {
    for (auto* camera : Cameras()) camera->Owner().SetLocalPosition(position);
}

float MainCamera::FieldOfView() const {
    return Camera->FieldOfView;
}

void MainCamera::SetFieldOfView(float degrees) {
    for (auto* camera : Cameras()) camera->FieldOfView = degrees;
}

void MainCamera::LookAt(Vec3 position, Quat rotation, float fieldOfView, float focusDistance, float aperture,
                        float focalLength, Vec3 localPosition) {
    // Position and rotation move the rig as a whole; the local position then shifts the cameras
    // within it.
    SetPosition(position);
    SetRotation(rotation);
    SetLocalPosition(localPosition);
    SetFieldOfView(fieldOfView < 1 ? c_defaultFieldOfView : fieldOfView);

    DepthOfField& lens = PostProcessMainVolume->DepthOfField;
    // A distance of 0 therefore becomes the scene's own, or 5 without scene settings, while
    // aperture and focal length are taken as they come.
    lens.FocusDistance = focusDistance < 0.1f ? DefaultFocusDistance() : focusDistance;
    lens.Aperture = aperture;
    lens.FocalLength = focalLength;
}

void MainCamera::SetCamerasEnabled(bool enabled) {
    Camera->SetEnabled(enabled);
    OverlayCamera->SetEnabled(enabled);
}

void MainCamera::PlaySkillEffect(int sequence) {
    if (!_animator) return;
    // The number is set before the trigger, so that the animation it starts finds the new
    // sequence.
    _animator->SetInteger("SkillSequence", sequence);
    _animator->SetTrigger("TriggerSkillEffect");
}

void MainCamera::OnUpdate() {
    if (!_useScaling) return;

    const float aspect = float(Screen::Width()) / float(Screen::Height());
    // The horizontal scale that the reference ratio would give at this field of view. At 45
    // degrees and a ratio of about 1.779 it is 1 / (1.779 * 0.414), about 1.357.
    const float horizontalScale = 1 / _referenceAspectRatio / std::tan(glm::radians(FieldOfView() / 2));
    // The tutorial's cameras keep the standard projection.
    for (auto* camera : {&*Camera, &*OverlayCamera}) {
        // Starting from the standard projection each frame picks up a changed field of view, and
        // gives a screen that has become wide enough its normal view back.
        camera->ResetProjection();
        if (aspect >= _referenceAspectRatio) continue;
        Mat4 projection = camera->Projection();
        projection[0][0] = horizontalScale;
        // Width stays fixed and height gives way: on a 4:3 screen 1.357 * 1.333 is about 1.81
        // instead of the standard 2.41, so more is seen above and below.
        projection[1][1] = horizontalScale * aspect;
        camera->SetProjection(projection);
    }
}

void MainCamera::ApplySceneCameraSettings(const SceneCameraSettingsData& data) {
    SetLook(data);
    // Fog lies outside the volume, so it comes from the scene settings in force, whatever look was
    // passed in.
    if (const auto scene = SceneCameraSettings::Instance()) scene->ApplyFog();
}

void MainCamera::ApplyOverrideSceneCameraSettings(const LookOverride& look) {
    SceneCameraSettingsData data = CurrentLook();
    // Saved before anything changes. With a second override on top of a first, this holds the
    // first one's look, and a restore returns to that.
    _lookBeforeOverride = data;

    Override(data.ColorGradingEnabled, look.ColorGradingEnabled);
    Override(data.ColorGradingContribution, look.ColorGradingContribution);
    // A null texture means not given, so an override can replace the lookup table but not remove
    // it.
    if (look.ColorGradingLookupTableTexture) data.ColorGradingLookupTableTexture = look.ColorGradingLookupTableTexture;
    Override(data.VignetteEnabled, look.VignetteEnabled);
    Override(data.VignetteIntensity, look.VignetteIntensity);
    Override(data.VignetteSmoothness, look.VignetteSmoothness);
    Override(data.DepthOfFieldEnabled, look.DepthOfFieldEnabled);
    Override(data.DepthOfFieldFocusDistance, look.DepthOfFieldFocusDistance);
    Override(data.DepthOfFieldAperture, look.DepthOfFieldAperture);
    Override(data.DepthOfFieldFocalLength, look.DepthOfFieldFocalLength);
    Override(data.BloomEnabled, look.BloomEnabled);
    Override(data.BloomIntensity, look.BloomIntensity);
    Override(data.BloomThreshold, look.BloomThreshold);
    Override(data.BloomThresholdEasing, look.BloomThresholdEasing);
    // A colour of all zeros stands for none.
    if (look.BloomColor && *look.BloomColor != Engine::Color::Clear) data.BloomColor = *look.BloomColor;
    Override(data.GrainEnabled, look.GrainEnabled);
    Override(data.GrainColored, look.GrainColored);
    Override(data.GrainIntensity, look.GrainIntensity);
    Override(data.GrainSize, look.GrainSize);
    SetLook(data);
}

void MainCamera::RestoreOverrideSceneCameraSettings() {
    // Taking the saved look out empties it, so a restore without an override, or a second one in a
    // row, does nothing.
    if (const auto look = std::exchange(_lookBeforeOverride, {})) ApplySceneCameraSettings(*look);
}

// Reads back just what SetLook writes, so a saved look can be applied again unchanged. The
// dialogue values and the scene-wide lens flag are not in the volume and keep their defaults here.
SceneCameraSettingsData MainCamera::CurrentLook() const {
    const PostProcessVolume& volume = *PostProcessMainVolume;
    return {
        .ColorGradingEnabled = volume.ColorGrading.Enabled,
        .ColorGradingContribution = volume.ColorGrading.Contribution,
        .ColorGradingLookupTableTexture = volume.ColorGrading.LookupTexture,
        .VignetteEnabled = volume.Vignette.Enabled,
        .VignetteIntensity = volume.Vignette.Intensity,
        .VignetteSmoothness = volume.Vignette.Smoothness,
        .DepthOfFieldEnabled = volume.DepthOfField.Enabled,
        .DepthOfFieldFocusDistance = volume.DepthOfField.FocusDistance,
        .DepthOfFieldAperture = volume.DepthOfField.Aperture,
        .DepthOfFieldFocalLength = volume.DepthOfField.FocalLength,
        .BloomEnabled = volume.Bloom.Enabled,
        .BloomIntensity = volume.Bloom.Intensity,
        .BloomThreshold = volume.Bloom.Threshold,
        .BloomThresholdEasing = volume.Bloom.SoftKnee,
        .BloomColor = volume.Bloom.Color,
        .GrainEnabled = volume.Grain.Enabled,
        .GrainColored = volume.Grain.Colored,
        .GrainIntensity = volume.Grain.Intensity,
        .GrainSize = volume.Grain.Size,
    };
}

// Each effect is assigned as a whole from a list, so the values must stay in the order of the
// effect's members.
void MainCamera::SetLook(const SceneCameraSettingsData& data) {
    PostProcessVolume& volume = *PostProcessMainVolume;
    volume.ColorGrading = {data.ColorGradingEnabled, data.ColorGradingContribution,
                           data.ColorGradingLookupTableTexture};
    volume.Vignette = {data.VignetteEnabled, data.VignetteIntensity, data.VignetteSmoothness};
    volume.DepthOfField = {data.DepthOfFieldEnabled, data.DepthOfFieldFocusDistance, data.DepthOfFieldAperture,
                           data.DepthOfFieldFocalLength};
    volume.Bloom = {data.BloomEnabled, data.BloomIntensity, data.BloomThreshold, data.BloomThresholdEasing,
                    data.BloomColor};
    volume.Grain = {data.GrainEnabled, data.GrainColored, data.GrainIntensity, data.GrainSize};
}

}  // namespace Velmora
