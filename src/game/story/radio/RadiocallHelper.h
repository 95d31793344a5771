#pragma once

#include "engine/scene/Component.h"

namespace Velmora {

/// The radio's switch, with its click and its hiss. The hiss ends when the radio is hidden.
class RadiocallHelper final : public Engine::Component {
public:
    static void Describe(TypeBuilder<RadiocallHelper>& type);

    void SetOn(bool isOn);

private:
    void OnDisable() override { SetHissing(false); }
    void SetHissing(bool hissing);

    /// Shown while it is on.
    Handle<Engine::SceneObject> _radiocallEffect;
    std::string _switchOnAudio = "Common/UI/UI_OpenSpecialMenuStereo";
    std::string _switchOffAudio = "Common/UI/UI_ClosePopUp";

    bool _isHissing = false;
};

}  // namespace Velmora
