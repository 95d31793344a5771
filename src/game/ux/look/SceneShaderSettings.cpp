/*
 * Sends the lighting of characters, two master intensities and four directional lights, to the
 * global shader values. Enabled settings form a chain through _parent, and the newest is in force;
 * disabling it gives the shaders back to its parent or clears them. A camera override copies its
 * values into a target instead, and they go on to the shaders at once only if that target is in
 * force. The animator sends its parent's settings again in every update.
 */
#include "game/ux/look/SceneShaderSettings.h"

#include "core/types/Describe.h"
#include "engine/render/PropertyBlock.h"
#include "engine/scene/PerHost.h"

namespace Velmora::Location {
namespace {

using namespace Engine;

/// The top of the chain of those enabled.
struct InForce {
    Handle<SceneShaderSettings> Settings;
};

Handle<SceneShaderSettingsCameraOverride>& CurrentOverride() {
    return PerHost<Handle<SceneShaderSettingsCameraOverride>>();
}

// The letter completes the shader's name: 'A' sets _CharacterDirectionalLightAColor and
// _CharacterDirectionalLightANormal. Bearing and Altitude are not sent.
void SetGlobals(char letter, const SceneShaderSettingsBase::DirectionalLight& light) {
    ShaderGlobals().SetColor(Format("_CharacterDirectionalLight{0}Color", letter), light.Color);
    ShaderGlobals().SetVector(Format("_CharacterDirectionalLight{0}Normal", letter), light.Normal);
}

/// As the shaders are without any settings: the scene's light alone.
void ClearGlobals() {
    // The master intensities go to 1 and not 0, so that what the scene itself gives is not dimmed,
    // while the four extra lights are blanked.
    ShaderGlobals().SetFloat("_CharacterDirectionalLightMasterIntensity", 1);
    ShaderGlobals().SetFloat("_CharacterProbeLightMasterIntensity", 1);
    for (const char letter : {'A', 'B', 'C', 'D'}) SetGlobals(letter, {Color::Clear, {}, 0, 0});
}

}  // namespace

DESCRIBE(SceneShaderSettingsBase::DirectionalLight) {
    type.FIELDS(Color, Normal, Bearing, Altitude);
}

DESCRIBE(SceneShaderSettingsBase) {
    type.Base<Component>()
        .Abstract()
        .FIELDS(CharacterDirectionalLightMasterIntensity, CharacterProbeLightMasterIntensity)
        .FIELDS(CharacterDirectionalLightA, CharacterDirectionalLightB, CharacterDirectionalLightC,
                CharacterDirectionalLightD);
}

// The shaders keep what was last sent, so a change to the fields shows only after another call.
void SceneShaderSettingsBase::ApplySceneShaderSettings() const {
    ShaderGlobals().SetFloat("_CharacterDirectionalLightMasterIntensity", CharacterDirectionalLightMasterIntensity);
    ShaderGlobals().SetFloat("_CharacterProbeLightMasterIntensity", CharacterProbeLightMasterIntensity);
    SetGlobals('A', CharacterDirectionalLightA);
    SetGlobals('B', CharacterDirectionalLightB);
    SetGlobals('C', CharacterDirectionalLightC);
    SetGlobals('D', CharacterDirectionalLightD);
}

// Copies the fields only and sends nothing to the shaders. A new field has to be added here as
// well as in ApplySceneShaderSettings, or an override would not carry it over.
void SceneShaderSettingsBase::CopyShaderSettings(const SceneShaderSettingsBase& settings) {
    CharacterDirectionalLightMasterIntensity = settings.CharacterDirectionalLightMasterIntensity;
    CharacterProbeLightMasterIntensity = settings.CharacterProbeLightMasterIntensity;
    CharacterDirectionalLightA = settings.CharacterDirectionalLightA;
    CharacterDirectionalLightB = settings.CharacterDirectionalLightB;
    CharacterDirectionalLightC = settings.CharacterDirectionalLightC;
    CharacterDirectionalLightD = settings.CharacterDirectionalLightD;
}

DESCRIBE(SceneShaderSettings) {
    type.Base<SceneShaderSettingsBase>();
}

Handle<SceneShaderSettings> SceneShaderSettings::Instance() {
    return PerHost<InForce>().Settings;
}

void SceneShaderSettings::OnEnable() {
    // The parent has to be read before this takes its place, or it would become its own parent.
    _parent = Instance();
    PerHost<InForce>().Settings = this;
    ApplySceneShaderSettings();
}

void SceneShaderSettings::OnDisable() {
    // One that is not in force stays in the chain of those above it.
    if (Instance() != this) return;
    // If a popup's settings were enabled after the street's, the street's are their parent and
    // come back into force here.
    PerHost<InForce>().Settings = _parent;
    // Without one to come back, a popup's lights would stay on the street's figures.
    _parent ? _parent->ApplySceneShaderSettings() : ClearGlobals();
}

DESCRIBE(SceneShaderSettingsAnimator) {
    type.Base<Component>();
}

void SceneShaderSettingsAnimator::OnUpdate() {
    // An animation changes the fields without telling the shaders, so they are sent again in every
    // update. Without settings on a parent this does nothing.
    if (const auto settings = GetComponentInParent<SceneShaderSettings>()) settings->ApplySceneShaderSettings();
}

DESCRIBE(SceneShaderSettingsCameraOverride) {
    type.Base<SceneShaderSettingsBase>().FIELDS(TargetSettings);
}

void SceneShaderSettingsCameraOverride::OnEnable() {
    if (!TargetSettings) return;
    // Has to be read before ApplySettings, which makes this the current override.
    _lastSettings = CurrentOverride();
    ApplySettings(*this);
}

void SceneShaderSettingsCameraOverride::OnDisable() {
    if (_lastSettings && TargetSettings) ApplySettings(*_lastSettings);
}

void SceneShaderSettingsCameraOverride::ApplySettings(const SceneShaderSettingsBase& settings) {
    CurrentOverride() = this;
    TargetSettings->CopyShaderSettings(settings);
    // A target that is not in force only keeps the new values, as sending them would replace the
    // lights of the settings that are. They reach the shaders when the target is next applied, for
    // example when it is enabled.
    if (TargetSettings == SceneShaderSettings::Instance()) TargetSettings->ApplySceneShaderSettings();
}

}  // namespace Velmora::Location
