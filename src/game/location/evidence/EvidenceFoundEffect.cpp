/*
 * Animates the text of a found piece of evidence and then removes the prop it came from. `SetText`
 * hands over the words and the prop, `Play` moves and fades the text, and `EvidenceFade` dissolves
 * the prop and destroys it. Without a prop, the text is merely hidden at the end.
 */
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
    // An unknown shader leaves the prop as it is. The empty list makes a fade loop over it do
    // nothing visible, but the loop still takes its time.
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
    const auto show = [&](float timer) {
        // The timer counts down while the curves run from 0 to 1: with a duration of 1, a timer of
        // 0.25 evaluates them at 0.75.
        const float time = 1 - timer / _duration;
        _text->GetComponent<Widget>()->SetOffset({0, _animationCurve.Evaluate(time) * _distance});
        _text->SetAlpha(_fadeCurve.Evaluate(time));
    };
    float timer = _duration;
    while (true) {
        show(timer);
        timer -= Time::Delta();
        if (timer < 0) break;
        co_await NextFrame();
    }
    if (!_rootObject) {
        SceneObject* const canvas = _text->Owner().Parent();
        co_return (canvas ? *canvas : _text->Owner()).SetActive(false);
    }
    // The text stays as its curves end, and goes with the prop.
    StartRoutine(EvidenceFade());
    co_await NextFrame();
    // The timer is below zero by now, say -0.01, so the curves are read just past their end, at
    // 1.01. The loop breaks off before it could show this.
    show(timer);
}

Routine EvidenceFoundEffect::EvidenceFade() {
    const auto materials = SetMeshShaders(*_rootObject, "Velmora/Character/Special/Diffuse Dissolve");
    const PropertyId fade = "_Fade";
    for (float time = 0; time < _fadeDuration; time += Time::Delta()) {
        // Runs from 1 towards 0: after 0.5 of 2 seconds the value is 0.75.
        for (const auto& material : materials) material->SetFloat(fade, 1 - time / _fadeDuration);
        co_await NextFrame();
    }
    _rootObject->Destroy();
}

}  // namespace Velmora
