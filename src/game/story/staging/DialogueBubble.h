#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Image;
class Label;
}  // namespace Engine

namespace Velmora {

/// Where a staged scene shows a line, with a tail for each side that it may come from.
class DialogueBubble final : public Engine::Component {
public:
    static void Describe(TypeBuilder<DialogueBubble>& type);

    Handle<Engine::Label> Text;
    Handle<Engine::Image> Portrait;

    /// With -1 it has no tail.
    void SetState(bool shown, int32_t sideIndex);

private:
    List<Handle<Engine::SceneObject>> _sides;
};

}  // namespace Velmora
