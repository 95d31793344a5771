/*
 * Shows as many icons of a row as the rarity says.
 */
#include "game/ux/widgets/RarityHelper.h"

#include "core/types/Describe.h"
#include "game/ux/UXHelpers.h"

namespace Velmora {

DESCRIBE(RarityHelper) {
    type.Base<Component>().REQUIRED_FIELDS(_rarityIcons);
}

void RarityHelper::SetRarity(int32_t rarity) {
    // With five icons, 5 passes and 6 throws, before any icon has changed.
    if (rarity > _rarityIcons.Count()) {
        throw ArgumentException(
            Format("Cannot set rarity {0}, with only {1} game objects", rarity, _rarityIcons.Count()));
    }
    UXHelpers::ShowFirst(_rarityIcons, rarity);
}

}  // namespace Velmora
