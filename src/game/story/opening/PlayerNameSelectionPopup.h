#pragma once

#include "client/ui/popups/PopupBase.h"

namespace Engine {
class Button;
class Label;
class TextField;
}  // namespace Engine

namespace Velmora {

/// Where the player types their name, once.
class PlayerNameSelectionPopup final : public Kestrix::Sdk::UX::Popup::PopupBase {
public:
    static void Describe(TypeBuilder<PlayerNameSelectionPopup>& type);

    /// During the tutorial the name completes the current step, and the callback follows; otherwise it is not called.
    void Init(Action<> onDone);

private:
    void OnOpen() override;
    void OnUpdate() override;
    void OnDonePressed();
    /// Enter in the field does what Done does.
    void OnNameEntered();
    void OnError(std::string message);
    /// Also as soon as the name changes.
    void HideError();

    Handle<Engine::Button> _doneBtn;
    Handle<Engine::TextField> _inputField;
    Handle<Engine::Label> _errorText;
    Handle<Engine::Label> _descriptionText;
    Handle<Engine::Label> _fullNameText;

    Action<> _onDone;
};

}  // namespace Velmora
