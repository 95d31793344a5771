/*
 * Shows a number in its container, or hides the container for 0.
 */
#include "game/ux/widgets/NumberNotificationBadge.h"

#include "core/types/Describe.h"
#include "engine/ui/graphics/Label.h"

namespace Velmora {

DESCRIBE(NumberNotificationBadge) {
    type.Base<Component>().REQUIRED_FIELDS(_container, _numberText);
}

void NumberNotificationBadge::Init(int32_t number) {
    // Only 0 hides it, so a negative number would be shown. The old text stays on the hidden
    // label.
    _container->SetActive(number != 0);
    if (number != 0) _numberText->SetText(ToText(number));
}

}  // namespace Velmora
