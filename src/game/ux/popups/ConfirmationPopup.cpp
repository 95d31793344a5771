/*
 * Fills in a question and reports its answer at most once: both button handlers meet in Answer,
 * which closes the popup before it calls back.
 */
#include "game/ux/popups/ConfirmationPopup.h"

#include "core/types/Describe.h"
#include "engine/ui/graphics/Label.h"

namespace Velmora {

DESCRIBE(ConfirmationPopup) {
    type.Base<AnimatedPopup>()
        .REQUIRED_FIELDS(_title, _message, _buttonPositiveText, _buttonNegativeText)
        .HANDLERS(OnButtonPositiveClick, OnButtonNegativeClick);
}

void ConfirmationPopup::Show(std::string title, std::string message, std::string buttonPositiveText,
                             std::string buttonNegativeText, Action<bool> callback) {
    _title->SetText(std::move(title));
    _message->SetText(std::move(message));
    _buttonPositiveText->SetText(std::move(buttonPositiveText));
    _buttonNegativeText->SetText(std::move(buttonNegativeText));
    _callback = std::move(callback);
}

void ConfirmationPopup::Answer(bool positive) {
    // Emptying the member first means that a second press calls nothing, and that a callback which
    // the next Show stores is not lost.
    const Action<bool> callback = std::exchange(_callback, {});
    Close();
    if (callback) callback(positive);
}

}  // namespace Velmora
