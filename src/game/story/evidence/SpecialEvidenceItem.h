#pragma once

#include "game/location/street/InputHandler.h"

namespace Velmora {

/// A place in an arena where the tables can put a piece of evidence.
class SpecialEvidenceNode final : public Engine::Component {
public:
    static void Describe(TypeBuilder<SpecialEvidenceNode>& type);

    int32_t NodeId = 0;
};

/// A thing to find in a search. A tap collects it, once, and shows it in a dialogue.
class SpecialEvidenceItem final : public Engine::Component,
                                  public ISpecialEvidence,
                                  public Engine::IColliderPressHandler {
public:
    static void Describe(TypeBuilder<SpecialEvidenceItem>& type);

    void Init(int32_t narrationId, Handle<Engine::SceneObject> sourceTemplate,
              Action<SpecialEvidenceItem&> onDialogDone, Action<> onCollected);

    void OnPointerDown() override;
    void OnColliderReleased() override;

private:
    void OnCreate() override;
    void Collect();
    void ChangeMaterialShaders(std::string_view shaderName) const;

    int32_t _narrationId = 0;
    Handle<Engine::SceneObject> _sourceTemplate;
    Action<SpecialEvidenceItem&> _onDialogDone;
    Action<> _onCollected;
    bool _mouseDown = false;
};

}  // namespace Velmora
