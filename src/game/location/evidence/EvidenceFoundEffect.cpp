#include "game/location/evidence/EvidenceFoundEffect.h"

#include "core/types/Describe.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Time.h"
#include "engine/ui/Widget.h"
#include "engine/ui/graphics/Label.h"

namespace Velmora {

using namespace Engine;

List<Shared<Material>> SetMeshShaders(const SceneObject& prop, std::string_view shaderName) {
    const Shared<Shader> shader = Shader::Find(shaderName);
    if (!shader) return {};
    List<Shared<Material>> materials;
    for (const auto& renderer : prop.GetComponentsInChildren<MeshRenderer>()) materials.AddRange(renderer->Materials());
    for (const auto& material : materials) material->Shader = shader;
    return materials;
}

DESCRIBE(EvidenceFoundEffect) {
    type.Base<Component>().REQUIRED_FIELDS(_text, _animationCurve, _fadeCurve);
    type.FIELDS(_duration, _distance, _fadeDuration);
}

void EvidenceFoundEffect::SetText(std::string text, Handle<SceneObject> rootObject) {
    _text->SetText(std::move(text));
    _rootObject = std::move(rootObject);
}

void EvidenceFoundEffect::OnStart() {
    StartRoutine(Play());
}

Routine EvidenceFoundEffect::Play() {
    for (float time = 0; time < _duration; time += Time::Delta()) {
        _text->GetComponent<Widget>()->SetOffset({0, _animationCurve.Evaluate(time / _duration) * _distance});
        _text->SetAlpha(_fadeCurve.Evaluate(time / _duration));
        co_await NextFrame();
    }
    _text->Owner().SetActive(false);
    if (_rootObject) co_await EvidenceFade();
}

Routine EvidenceFoundEffect::EvidenceFade() {
    const auto materials = SetMeshShaders(*_rootObject, "Velmora/Character/Special/Diffuse Dissolve");
    const PropertyId fade = "_Fade";
    for (float time = 0; time < _fadeDuration; time += Time::Delta()) {
        for (const auto& material : materials) material->SetFloat(fade, 1 - time / _fadeDuration);
        co_await NextFrame();
    }
    _rootObject->Destroy();
}

}  // namespace Velmora
