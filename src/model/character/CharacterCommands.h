#pragma once

#include "model/Sdk.h"

namespace Velmora::Model {

struct EvolutionAmounts;

/// Feeds experience items to a character, for cash.
class UpgradeCharacterCommand : public ModelCommand {
public:
    List<int64_t> XpItemRefs;
    ModelRef<class CharacterModel> CharacterModel;
    ModelRef<XpItemInventoryModel> XpInventory;
    ModelRef<class CashierModel> CashierModel;

    UpgradeCharacterCommand() = default;
    UpgradeCharacterCommand(List<int64_t> xpItemRefs, ModelRef<class CharacterModel> characterModel,
                            ModelRef<XpItemInventoryModel> xpInventory, ModelRef<class CashierModel> cashierModel);

    std::optional<Refusal> Check(const CheckContext& context) const override;
    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<UpgradeCharacterCommand>& type);
};

/// Takes a character of maximum level to the next rarity, for evolution materials.
class EvolveCharacterCommand : public ModelCommand {
public:
    static constexpr int32_t MaterialColumns = 4;

    ModelRef<class CharacterModel> CharacterModel;
    ModelRef<EvolutionMaterialContainerModel> EvolutionMaterials;

    EvolveCharacterCommand() = default;
    EvolveCharacterCommand(ModelRef<class CharacterModel> characterModel,
                           ModelRef<EvolutionMaterialContainerModel> evolutionMaterials);

    std::optional<Refusal> Check(const CheckContext& context) const override;
    void Execute(ModelCommandContext& context) override;

    // One of the row's material columns, from 0. Any other index gives an absent id and -1.
    static OptionalText GetEvolveItemId(const EvolutionAmounts& row, int32_t index);
    static int32_t GetEvolveItemAlignment(const EvolutionAmounts& row, int32_t index);
    static int32_t GetEvolveItemRarity(const EvolutionAmounts& row, int32_t index);
    static int32_t GetEvolveItemAmount(const EvolutionAmounts& row, int32_t index);

    static void Describe(TypeBuilder<EvolveCharacterCommand>& type);

    struct MaterialNeed;

private:
    /// The row of the character's alignment and rarity. Throws without one.
    const EvolutionAmounts& AmountsRow(const IContentManager& content) const;
};

/// Gives up a duplicate character, with its memories, for a pull from a scrap box.
class ScrapCharacterCommand : public ModelCommand {
public:
    ModelRef<class CharacterInventoryModel> CharacterInventoryModel;
    ModelRef<CashierModel> Cashier;
    ModelRef<CharacterModel> Character;

    ScrapCharacterCommand() = default;
    ScrapCharacterCommand(ModelRef<class CharacterInventoryModel> characterInventoryModel,
                          ModelRef<CashierModel> cashier, ModelRef<CharacterModel> character);

    std::optional<Refusal> Check(const CheckContext& context) const override;
    void Execute(ModelCommandContext& context) override;

    static std::string GetScrapBoxId(int32_t alignment, int32_t rarity);

    static void Describe(TypeBuilder<ScrapCharacterCommand>& type);
};

}  // namespace Velmora::Model
