#pragma once

#include "game/ux/AnimatedPopup.h"

namespace Engine {
class Label;
}

namespace Velmora {

/// Yes or no, in the caller's words.
class DialogPopup final : public AnimatedPopup {
public:
    static void Describe(TypeBuilder<DialogPopup>& type);

    /// The callback runs after the dialog has closed, so it may open another.
    void Init(std::string title, std::string notification, std::string buttonTextYes, std::string buttonTextNo,
              Action<bool> callback);

private:
    void OnButtonClicked(bool yes);

    Handle<Engine::Label> _title;
    Handle<Engine::Label> _notification;
    Handle<Engine::Label> _buttonYesText;
    Handle<Engine::Label> _buttonNoText;

    Action<bool> _callback;
};

}  // namespace Velmora
