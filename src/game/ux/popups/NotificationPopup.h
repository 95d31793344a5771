#pragma once

#include "game/ux/VelmoraPopupBase.h"

namespace Engine {
class Label;
}  // namespace Engine

namespace Velmora {

/// A message with one button, and perhaps a way to customer support.
class NotificationPopup final : public VelmoraPopupBase {
public:
    static void Describe(TypeBuilder<NotificationPopup>& type);

    /// The callback receives true, after the popup has closed. `supportDeskKepId` is a row of the support table.
    void Init(std::string title, std::string notification, std::string buttonText, Action<bool> callback = {},
              std::string supportDeskKepId = {});

    void OnButtonCloseClickEvent() override;

private:
    void OnSupportDeskButtonClicked();

    Handle<Engine::Label> _title;
    Handle<Engine::Label> _notification;
    Handle<Engine::Label> _buttonText;
    Handle<Engine::SceneObject> _supportDeskButton;

    std::string _supportDeskKepId;
    Action<bool> _callback;
};

}  // namespace Velmora
