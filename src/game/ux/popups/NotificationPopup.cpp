/*
 * Shows a notice whose close button calls back once, and whose support button opens an FAQ entry.
 * Init has to run for each notice, as it sets the texts, the callback and the support row
 * together.
 */
#include "game/ux/popups/NotificationPopup.h"

#include "core/types/Describe.h"
#include "engine/platform/Device.h"
#include "engine/ui/graphics/Label.h"
#include "game/shell/services/SupportDesk.h"

namespace Velmora {

DESCRIBE(NotificationPopup) {
    type.Base<VelmoraPopupBase>()
        .REQUIRED_FIELDS(_title, _notification, _buttonText, _supportDeskButton)
        .HANDLERS(OnSupportDeskButtonClicked);
}

// Replaces every value, so a notice without a callback or support row clears those of the one
// before.
void NotificationPopup::Init(std::string title, std::string notification, std::string buttonText, Action<bool> callback,
                             std::string supportDeskKepId) {
    _title->SetText(std::move(title));
    _notification->SetText(std::move(notification));
    _buttonText->SetText(std::move(buttonText));
    _callback = std::move(callback);
    _supportDeskKepId = std::move(supportDeskKepId);
    // Decided only here: a connection that drops later leaves the button showing.
    _supportDeskButton->SetActive(!_supportDeskKepId.empty() && SupportDeskUtils::IsAvailable() &&
                                  Engine::Device::Reachability() != Engine::NetworkReachability::NotReachable);
}

void NotificationPopup::OnButtonCloseClickEvent() {
    // Taken out before closing, so that the callback may itself call Init with a new one.
    const Action<bool> callback = std::exchange(_callback, {});
    // The next notice may be an ordinary one.
    ForceKeepOpen = false;
    Close();
    if (callback) callback(true);
}

void NotificationPopup::OnSupportDeskButtonClicked() {
    SupportDeskUtils::OpenFaq(_supportDeskKepId);
}

}  // namespace Velmora
