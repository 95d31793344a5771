/*
 * Puts a sprite chosen by index into an image; with three textures, 0 to 2 pick one and 3 falls
 * back.
 */
#include "game/assets/IconHelper.h"

#include "core/types/Describe.h"
#include "engine/render/Sprite.h"

namespace Velmora {

DESCRIBE(IconHelper) {
    type.Base<Component>().REQUIRED_FIELDS(_iconHolder).FIELDS(IconTextures, _missingIcon);
}

void IconHelper::SetIcon(int32_t index) {
    _iconHolder->SetSprite(IconTextures.HasIndex(index) ? IconTextures[index] : _missingIcon);
}

}  // namespace Velmora
