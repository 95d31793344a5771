/*
 * Shows or hides the bubble and picks its tail. The tail is set on hiding too, so none lingers
 * from the last line.
 */
#include "game/story/staging/DialogueBubble.h"

#include "core/types/Describe.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "game/ux/UXHelpers.h"

namespace Velmora {

DESCRIBE(DialogueBubble) {
    type.Base<Component>().FIELDS(Text, Portrait, _sides);
}

void DialogueBubble::SetState(bool shown, int32_t sideIndex) {
    Owner().SetActive(shown);
    UXHelpers::ShowOnly(_sides, sideIndex);
}

}  // namespace Velmora
