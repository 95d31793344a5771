/*
 * Keeps evolution materials as stacks that are told apart by id, alignment and rarity together.
 * The container finds a stack with a linear search and leaves the arithmetic to it. A missing
 * stack reads as an amount of 0, but removing from it throws.
 */
#include "model/character/EvolutionMaterialModel.h"

#include "core/types/Describe.h"

namespace Velmora::Model {

DESCRIBE(EvolutionMaterialModel) {
    type.Base<Model>().FIELDS(Id, Amount, Alignment, Rarity);
}

DESCRIBE(EvolutionMaterialContainerModel) {
    type.Base<Model>().FIELDS(Materials);
}

void EvolutionMaterialModel::Remove(int32_t amount) {
    // Checked before subtracting, so a failed removal leaves the amount as it was; taking 5 of 5
    // is allowed and leaves 0.
    if (Amount < amount) throw Exception("Not enough evolution material");
    Amount -= amount;
}

void EvolutionMaterialContainerModel::Add(Shared<EvolutionMaterialModel> material) {
    if (const auto stack = Find(material->Id, material->Alignment, material->Rarity)) {
        // Only the amount is merged; the object passed in does not join the list.
        stack->Add(material->Amount);
    } else {
        Materials.Add(std::move(material));
    }
}

void EvolutionMaterialContainerModel::Remove(const std::string& id, int32_t alignment, int32_t rarity, int32_t amount) {
    const auto stack = Find(id, alignment, rarity);
    if (!stack) throw Exception("Evolution material not found");
    stack->Remove(amount);
}

int32_t EvolutionMaterialContainerModel::GetAmount(const std::string& id, int32_t alignment, int32_t rarity) const {
    const auto stack = Find(id, alignment, rarity);
    return stack ? stack->Amount : 0;
}

Shared<EvolutionMaterialModel> EvolutionMaterialContainerModel::Find(const std::string& id, int32_t alignment,
                                                                     int32_t rarity) const {
    return Materials.Find([&](const Shared<EvolutionMaterialModel>& stack) {
        return stack->Id == id && stack->Alignment == alignment && stack->Rarity == rarity;
    });
}

}  // namespace Velmora::Model
