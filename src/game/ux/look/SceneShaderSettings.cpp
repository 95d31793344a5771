#include "game/ux/look/SceneShaderSettings.h"

#include "core/types/Describe.h"
#include "engine/render/PropertyBlock.h"
#include "engine/scene/PerHost.h"

namespace Velmora::Location {
namespace {

using namespace Engine;

struct EnabledSettings : List<Handle<SceneShaderSettings>> {};

Handle<SceneShaderSettingsCameraOverride>& CurrentOverride() {
    return PerHost<Handle<SceneShaderSettingsCameraOverride>>();
}

void SetGlobals(char letter, const SceneShaderSettingsBase::DirectionalLight& light) {
    ShaderGlobals().SetColor(Format("_CharacterDirectionalLight{0}Color", letter), light.Color);
    ShaderGlobals().SetVector(Format("_CharacterDirectionalLight{0}Normal", letter), light.Normal);
}

}  // namespace

DESCRIBE(SceneShaderSettingsBase::DirectionalLight) {
    type.FIELDS(Color, Normal);
}

DESCRIBE(SceneShaderSettingsBase) {
    type.Base<Component>()
        .Abstract()
        .FIELDS(CharacterDirectionalLightMasterIntensity, CharacterProbeLightMasterIntensity)
        .FIELDS(CharacterDirectionalLightA, CharacterDirectionalLightB, CharacterDirectionalLightC,
                CharacterDirectionalLightD);
}

void SceneShaderSettingsBase::ApplySceneShaderSettings() const {
    ShaderGlobals().SetFloat("_CharacterDirectionalLightMasterIntensity", CharacterDirectionalLightMasterIntensity);
    ShaderGlobals().SetFloat("_CharacterProbeLightMasterIntensity", CharacterProbeLightMasterIntensity);
    SetGlobals('A', CharacterDirectionalLightA);
    SetGlobals('B', CharacterDirectionalLightB);
    SetGlobals('C', CharacterDirectionalLightC);
    SetGlobals('D', CharacterDirectionalLightD);
}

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
    const auto& enabled = PerHost<EnabledSettings>();
    return enabled.empty() ? nullptr : enabled.back();
}

void SceneShaderSettings::OnEnable() {
    PerHost<EnabledSettings>().Add(this);
    ApplySceneShaderSettings();
}

void SceneShaderSettings::OnDisable() {
    const bool wasInForce = Instance() == this;
    PerHost<EnabledSettings>().Remove(this);
    if (wasInForce && Instance()) Instance()->ApplySceneShaderSettings();
}

DESCRIBE(SceneShaderSettingsAnimator) {
    type.Base<Component>();
}

void SceneShaderSettingsAnimator::OnUpdate() {
    if (const auto settings = GetComponentInParent<SceneShaderSettings>()) settings->ApplySceneShaderSettings();
}

DESCRIBE(SceneShaderSettingsCameraOverride) {
    type.Base<SceneShaderSettingsBase>().FIELDS(TargetSettings);
}

void SceneShaderSettingsCameraOverride::OnEnable() {
    if (!TargetSettings) return;
    _lastSettings = CurrentOverride();
    ApplySettings(*this);
}

void SceneShaderSettingsCameraOverride::OnDisable() {
    if (_lastSettings && TargetSettings) ApplySettings(*_lastSettings);
}

void SceneShaderSettingsCameraOverride::ApplySettings(const SceneShaderSettingsBase& settings) {
    CurrentOverride() = this;
    TargetSettings->CopyShaderSettings(settings);
    if (TargetSettings == SceneShaderSettings::Instance()) TargetSettings->ApplySceneShaderSettings();
}

}  // namespace Velmora::Location
