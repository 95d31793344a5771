/*
 * Fills a popup from one row of the character tables: figure, name, class icon, stars and skills.
 * Nothing is read from the player's own characters, so the rarity has to come from the caller as
 * text. Closing empties the stand before the base class closes the popup.
 */
#include "game/collection/roster/CharacterPopup.h"

#include "core/text/Strings.h"
#include "core/types/Describe.h"
#include "engine/ui/graphics/Label.h"
#include "game/assets/CharacterHelpers.h"
#include "game/assets/IconHelper.h"
#include "game/collection/roster/CharacterStand.h"
#include "game/collection/roster/SkillList.h"
#include "game/shell/GameManager.h"
#include "game/ux/Localization.h"
#include "game/ux/UXHelpers.h"
#include "model/content/CharacterTables.h"

namespace Velmora {

DESCRIBE(CharacterPopup) {
    type.Base<AnimatedPopup>().REQUIRED_FIELDS(_characterName, _characterAlignment, _stars, _skills, _stand);
}

void CharacterPopup::Init(const std::string& character, const std::string& rarityText) {
    const auto row = Game().Content().Table<Model::CharactersList>().Get(character);
    _stand->Show(character);
    _characterName->SetText(Texts().GetCharacterName(CharacterHelpers::GetCharacterVisualId(character)));
    // Any other class keeps the icon it has.
    if (row->ClassId >= 1 && row->ClassId <= 3) _characterAlignment->SetIcon(row->ClassId);
    UXHelpers::ShowFirst(_stars, Strings::TryParseInt(rarityText).value_or(0));
    _skills->Init(row->GetSkills(), row->Attack);
}

void CharacterPopup::OnClose() {
    // This also drops a load still under way, so a figure that arrives late is not placed on a
    // closed popup.
    _stand->Clear();
    AnimatedPopup::OnClose();
}

}  // namespace Velmora
