#pragma once

#include "devtools/diagnostics/FrameRateMeter.h"
#include "engine/ui/DeveloperOverlay.h"

namespace Velmora {

/// Shows the frame rate at the top of the screen while it is enabled.
class HUDFPS final : public Engine::DeveloperOverlay {
public:
    static void Describe(TypeBuilder<HUDFPS>& type);

    /// Empty when there is none.
    static Handle<HUDFPS> Instance();

    /// Seconds of game time that a reading averages.
    float UpdateInterval = 1;

    const std::string& Reading() const { return _meter.Reading(); }

    void OnGui() override;

private:
    void OnCreate() override;
    void OnStart() override { _meter.Start(UpdateInterval); }
    void OnUpdate() override { _meter.CountFrame(); }

    FrameRateMeter _meter;
};

}  // namespace Velmora
