/*
 * Passes a screen's settings on to whichever parts this button has and skips those it lacks. The
 * interactable flag is kept here as well as on the actual button, since analytics report it.
 */
#include "game/ux/widgets/UIButton.h"

#include "core/types/Describe.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "game/assets/probes/ButtonAnalytics.h"
#include "game/ux/widgets/NumberNotificationBadge.h"

namespace Velmora {

DESCRIBE(UIButton) {
    type.Base<Component>().FIELDS(ActualButton, IconImage, AmountText, NotificationBadge, _interactable);
}

void UIButton::SetInteractable(bool interactable) {
    // Stored first, so the flag holds even if no button is found. `OnCreate` passes the stored
    // value back in, which brings the authored setting to the button.
    _interactable = interactable;
    if (!ActualButton) ActualButton = GetComponent<UX::ButtonAnalytics>();
    if (!ActualButton) return;
    ActualButton->SetInteractable(interactable);
}

void UIButton::SendButtonAnalytics() {
    // Looked up here too, as this may be called before `SetInteractable` has found the button.
    if (!ActualButton) ActualButton = GetComponent<UX::ButtonAnalytics>();
    if (ActualButton) ActualButton->SendButtonAnalytics(_interactable);
}

void UIButton::SetIconImage(Shared<Engine::Sprite> sprite) {
    if (IconImage) IconImage->SetSprite(std::move(sprite));
}

void UIButton::SetPriceText(int32_t price) {
    if (AmountText) AmountText->SetText(ToText(price));
}

void UIButton::SetNotificationNumber(int32_t value) {
    if (NotificationBadge) NotificationBadge->Init(value);
}

}  // namespace Velmora
