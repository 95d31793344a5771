/*
 * Looks up an evolution material by its id and fills the labels from the row: the alignment as a
 * translated text, the row's id as it stands, and the amount, where 3 reads "x3".
 */
#include "game/ux/rewards/EvolutionMaterialItem.h"

#include "core/types/Describe.h"
#include "engine/ui/graphics/Label.h"
#include "game/shell/GameManager.h"
#include "game/ux/Localization.h"
#include "game/ux/UXHelpers.h"
#include "model/content/ProgressionTables.h"

namespace Velmora {

DESCRIBE(EvolutionMaterialItem) {
    type.Base<Component>().REQUIRED_FIELDS(_alignment, _type, _amount, _rarity);
}

void EvolutionMaterialItem::Init(const std::string& id, int32_t amount, int32_t rarity) {
    const auto row = Game().Content().Table<Model::EvolutionMaterialsList>().Get(id);
    _alignment->SetText(Texts().GetCharacterAlignment(row->AlignmentId));
    _type->SetText(row->Id);
    _amount->SetText(Format("x{0}", amount));
    UXHelpers::ShowFirst(_rarity, rarity);
}

}  // namespace Velmora
