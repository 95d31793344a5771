/*
 * Searches the roster for duplicates and resolves lists of ids into teams, on top of the storage
 * that InventoryModel provides.
 */
#include "model/character/CharacterInventoryModel.h"

#include "core/types/Describe.h"

namespace Velmora::Model {

DESCRIBE(CharacterInventoryModel) {
    type.Name("Velmora.Model.Character.CharacterInventoryModel").Base<InventoryModel<CharacterModel>>();
}

bool CharacterInventoryModel::HasDuplicate(const std::string& id, int32_t rarity, int64_t refId) const {
    return Inventory.Any([&](const Shared<CharacterModel>& other) {
        // A refId of 0 excludes nobody, so any copy of sufficient rarity counts. With a real
        // refId, that one character is skipped and another copy has to match.
        return other->Id == id && other->Progression->Rarity >= rarity && (refId == 0 || other->RefId != refId);
    });
}

List<Shared<CharacterModel>> CharacterInventoryModel::GetTeam(const List<int64_t>& refIds) const {
    return refIds.Select([this](int64_t refId) { return GetItemByModelRef(refId); });
}

std::string CharacterInventoryModel::ToString() const {
    std::string text = "CharacterInventory: \n";
    for (const Shared<CharacterModel>& character : Inventory) text += character->ToString() + "\n";
    return text + "CharacterInventoryEnd\n";
}

}  // namespace Velmora::Model
