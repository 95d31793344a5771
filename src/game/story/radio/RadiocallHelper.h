#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Animator;
}  // namespace Engine

namespace Velmora {

/// The radio's switch, with its click and its hiss. The hiss ends when the radio is hidden.
class RadiocallHelper final : public Engine::Component {
public:
    static void Describe(TypeBuilder<RadiocallHelper>& type);

    void SetOn(bool isOn);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override { SetHissing(false); }
    void SetHissing(bool hissing);

    /// Its machine plays "Radiocall Start" and "Radiocall End" as "RadiocallOn" changes.
    Handle<Engine::Animator> _animator;
    bool _isOnByDefault = true;
    std::string _switchOnAudio = "Common/UI/UI_OpenSpecialMenuStereo";
    std::string _switchOffAudio = "Common/UI/UI_ClosePopUp";

    bool _isOn = false;
    bool _isHissing = false;
};

}  // namespace Velmora
