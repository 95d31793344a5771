#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Label;
}

namespace Velmora {

namespace Model {
struct Narrative;
}

/// A button of a dialogue that chooses the case's route, and the page on which the dialogue goes on.
class NarrativeChoice final : public Engine::Component {
public:
    static void Describe(TypeBuilder<NarrativeChoice>& type);

    void Init(Shared<Model::Narrative> narrative);

private:
    void OnClick();
    Engine::Routine Choose();

    Handle<Engine::Label> _choiceText;

    Shared<Model::Narrative> _narrative;
};

}  // namespace Velmora
