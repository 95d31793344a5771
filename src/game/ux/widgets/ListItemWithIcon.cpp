/*
 * Fills a row with a text and an optional icon, both required in the template.
 */
#include "game/ux/widgets/ListItemWithIcon.h"

#include "core/types/Describe.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"

namespace Velmora {

DESCRIBE(ListItemWithIcon) {
    type.Base<Component>().REQUIRED_FIELDS(_descriptionText, _image);
}

void ListItemWithIcon::Init(std::string text, Shared<Engine::Sprite> sprite) {
    // Has to come before the move below, which leaves `sprite` empty and would hide every icon.
    _image->Owner().SetActive(bool(sprite));
    _image->SetSprite(std::move(sprite));
    _descriptionText->SetText(std::move(text));
}

}  // namespace Velmora
