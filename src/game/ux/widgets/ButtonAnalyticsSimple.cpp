/*
 * Reports a release through the linked `UIButton`, then lets the base button handle it. Whether to
 * report depends on this button being usable, not the linked one.
 */
#include "game/ux/widgets/ButtonAnalyticsSimple.h"

#include "core/types/Describe.h"
#include "game/assets/probes/ButtonAnalytics.h"

namespace Velmora::UX {

DESCRIBE(ButtonAnalyticsSimple) {
    type.Base<Button>().REQUIRED_FIELDS(UiButton);
}

void ButtonAnalyticsSimple::OnPointerUp(const Engine::PointerEvent& event) {
    if (IsUsable()) UiButton->SendButtonAnalytics();
    Button::OnPointerUp(event);
}

}  // namespace Velmora::UX
