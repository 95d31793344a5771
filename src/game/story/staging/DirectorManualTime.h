#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Director;
}

namespace Velmora {

/// Scrubs a timeline towards a position instead of letting it play.
class DirectorManualTime final : public Engine::Component {
public:
    static void Describe(TypeBuilder<DirectorManualTime>& type);

    /// A share of the timeline. Going forwards it stops just short of the end.
    float TargetValue = 0.5f;

private:
    void OnUpdate() override;

    Handle<Engine::Director> _director;
    /// Of the timeline, in seconds per second.
    float _speed = 0.75f;
};

}  // namespace Velmora
