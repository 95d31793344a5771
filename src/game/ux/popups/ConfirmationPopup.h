#pragma once

#include "game/ux/AnimatedPopup.h"

namespace Engine {
class Label;
}  // namespace Engine

namespace Velmora {

/// A question with two answers.
class ConfirmationPopup final : public AnimatedPopup {
public:
    static void Describe(TypeBuilder<ConfirmationPopup>& type);

    /// The callback runs after the popup has closed, so it may ask the next question.
    void Show(std::string title, std::string message, std::string buttonPositiveText, std::string buttonNegativeText,
              Action<bool> callback);

private:
    void OnButtonPositiveClick() { Answer(true); }
    void OnButtonNegativeClick() { Answer(false); }
    void Answer(bool positive);

    Handle<Engine::Label> _title;
    Handle<Engine::Label> _message;
    Handle<Engine::Label> _buttonPositiveText;
    Handle<Engine::Label> _buttonNegativeText;

    Action<bool> _callback;
};

}  // namespace Velmora
