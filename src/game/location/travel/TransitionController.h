#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Director;
}

namespace Velmora {

/// The timelines of the skycar's scene. A travel plays two of them; the tutorial plays them as it needs.
class TransitionController final : public Engine::Component {
public:
    static void Describe(TypeBuilder<TransitionController>& type);

    /// Empty while that scene is not loaded.
    static Handle<TransitionController> Instance();

    Handle<Engine::Director> TransitionEndDirector;
    Handle<Engine::Director> MonitorToSkycarDirector;
    Handle<Engine::Director> SkycarToMonitorDirector;
    Handle<Engine::Director> BlackToSkycarDirector;
    Handle<Engine::Director> CallStartDirector;
    Handle<Engine::Director> CallEndDirector;

    // These return the timeline's length in seconds.
    float PlayStartTransition();
    float PlayEndTransition();

private:
    void OnCreate() override;
};

}  // namespace Velmora
