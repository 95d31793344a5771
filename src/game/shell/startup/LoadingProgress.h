#pragma once

#include "core/Core.h"

namespace Velmora {

/// How far a load has come: the text that the loading screen shows, the steps that analytics is told of, and the three
/// things without which the game must not be entered.
class LoadingProgress {
public:
    std::string State;

    /// The loading sequence has run to its end.
    bool ReadyToEnter = false;
    bool InitialAssetsLoaded = false;
    bool LocalizationLoaded = false;

    void Restart();
    /// The last step again is ignored, so a caller may record one every frame.
    void RecordStep(const std::string& stepName, const std::string& sceneName = {});
    /// Records what is still awaited, if the sequence itself has ended.
    bool IsComplete();

private:
    std::string _lastStep;
    float _timestamp = 0;
};

}  // namespace Velmora
