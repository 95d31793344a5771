#pragma once

#include "engine/input/PointerHandlers.h"
#include "engine/scene/AuthoredHandlers.h"
#include "engine/scene/Component.h"

namespace Engine {
class Animator;
}

namespace Kestrix::Sdk::UX::Input {

/// Makes an object with a collider a button, whose looks are the states of the animator on it.
class Button3D : public Engine::Component, public Engine::IPressHandler, public Engine::IHoverHandler {
public:
    enum class Button3DState { Normal, Highlighted, Pressed, Disabled };

    static void Describe(TypeBuilder<Button3D>& type);

    /// Decides the look only: the handlers run either way.
    bool Interactable = true;
    Button3DState State = Button3DState::Normal;
    /// Each names a trigger, and the animator's state that it leads to.
    std::string NormalTrigger = "Normal";
    std::string HighlightedTrigger = "Highlighted";
    std::string PressedTrigger = "Pressed";
    std::string DisabledTrigger = "Disabled";

    /// For scene files, and after them for code.
    Engine::AuthoredHandlers<> OnClick, PointerDown, PointerUp;
    Event<> Clicked, Pressed, Released;

    void OnPointerClick(const Engine::PointerEvent& event) override;
    void OnPointerDown(const Engine::PointerEvent& event) override;
    void OnPointerUp(const Engine::PointerEvent& event) override;
    void OnPointerEnter(const Engine::PointerEvent& event) override;
    void OnPointerExit(const Engine::PointerEvent& event) override;

private:
    void OnCreate() override;
    void OnUpdate() override;
    void SetState(Button3DState state);

    Handle<Engine::Animator> _animator;
    bool _pressDown = false;
};

}  // namespace Kestrix::Sdk::UX::Input
