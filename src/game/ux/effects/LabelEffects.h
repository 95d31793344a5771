#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Curve.h"

namespace Engine {
class Label;
}  // namespace Engine

namespace Velmora {

/// Fades a label in the world as its object's parent nears the left or right edge of the screen.
class FadeOnScreenBorders final : public Engine::Component {
public:
    static void Describe(TypeBuilder<FadeOnScreenBorders>& type);

    Handle<Engine::Label> Target;
    /// The alpha, from 0 at an edge to 1 in the middle.
    Engine::Curve FadeCurve;

private:
    void OnUpdate() override;
};

}  // namespace Velmora
