/*
 * Shows a question with two answers and hands the chosen one to a callback that is used once.
 */
#include "game/story/dialogue/DialogPopup.h"

#include "core/types/Describe.h"
#include "engine/ui/graphics/Label.h"

namespace Velmora {

DESCRIBE(DialogPopup) {
    type.Base<AnimatedPopup>()
        .REQUIRED_FIELDS(_title, _notification, _buttonYesText, _buttonNoText)
        .HANDLERS(OnButtonClicked);
}

void DialogPopup::Init(std::string title, std::string notification, std::string buttonTextYes, std::string buttonTextNo,
                       Action<bool> callback) {
    _title->SetText(std::move(title));
    _notification->SetText(std::move(notification));
    _buttonYesText->SetText(std::move(buttonTextYes));
    _buttonNoText->SetText(std::move(buttonTextNo));
    _callback = std::move(callback);
}

void DialogPopup::OnButtonClicked(bool yes) {
    // Taken out of the member first: a second press finds nothing to call, and a callback that
    // calls `Init` on this dialog again does not have its new callback wiped.
    const Action<bool> callback = std::exchange(_callback, {});
    Close();
    if (callback) callback(yes);
}

}  // namespace Velmora
