/*
 * Registers the popup under its base, without fields or handlers.
 */
#include "game/ux/popups/InputBlocker.h"

#include "core/types/Describe.h"

namespace Velmora {

DESCRIBE(InputBlocker) {
    type.Base<PopupBase>();
}

}  // namespace Velmora
