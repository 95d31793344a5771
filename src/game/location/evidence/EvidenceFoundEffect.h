#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Curve.h"

namespace Engine {
class Label;
class Material;
}  // namespace Engine

namespace Velmora {

/// Says what a pickup held, in a text that floats up, and then dissolves the pickup.
class EvidenceFoundEffect final : public Engine::Component {
public:
    static void Describe(TypeBuilder<EvidenceFoundEffect>& type);

    void SetText(std::string text, Handle<Engine::SceneObject> rootObject);

private:
    void OnStart() override;
    Engine::Routine Play();
    Engine::Routine EvidenceFade();

    float _duration = 1;
    /// In the units of the text's canvas.
    float _distance = 100;
    float _fadeDuration = 2;
    /// The rise and the opacity of the text.
    Engine::Curve _animationCurve;
    Engine::Curve _fadeCurve;
    Handle<Engine::Label> _text;
    Handle<Engine::SceneObject> _rootObject;
};

/// Gives the shader of that name, if there is one, to every mesh of a prop, and returns their materials.
List<Shared<Engine::Material>> SetMeshShaders(const Engine::SceneObject& prop, std::string_view shaderName);

}  // namespace Velmora
