#pragma once

#include "model/Sdk.h"

namespace Velmora::Model {

/// Installs a memory from the inventory. One that held its place is lost.
class ChooseMemoryCommand : public ModelCommand {
public:
    ModelRef<CharacterModel> Character;
    ModelRef<MemoryModel> Memory;
    ModelRef<MemoryInventoryModel> MemoryInventory;

    ChooseMemoryCommand() = default;
    ChooseMemoryCommand(ModelRef<CharacterModel> character, ModelRef<MemoryModel> memory,
                        ModelRef<MemoryInventoryModel> memoryInventory);

    std::optional<Refusal> Check(const CheckContext& context) const override;
    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<ChooseMemoryCommand>& type);
};

/// Returns an installed memory to the inventory, for a price.
class RemoveMemoryCommand : public ModelCommand {
public:
    ModelRef<MemoryModel> Memory;
    ModelRef<MemoryInventoryModel> MemoryInventory;
    ModelRef<CharacterModel> Character;
    ModelRef<CashierModel> Cashier;

    RemoveMemoryCommand() = default;
    RemoveMemoryCommand(ModelRef<MemoryModel> memory, ModelRef<CharacterModel> character,
                        ModelRef<MemoryInventoryModel> memoryInventory, ModelRef<CashierModel> cashier);

    std::optional<Refusal> Check(const CheckContext& context) const override;
    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<RemoveMemoryCommand>& type);
};

/// Throws away a memory of the inventory.
class ScrapMemoryCommand : public ModelCommand {
public:
    ModelRef<MemoryModel> Memory;
    ModelRef<MemoryInventoryModel> MemoryInventory;

    ScrapMemoryCommand() = default;
    ScrapMemoryCommand(ModelRef<MemoryModel> memory, ModelRef<MemoryInventoryModel> memoryInventory);

    std::optional<Refusal> Check(const CheckContext& context) const override;
    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<ScrapMemoryCommand>& type);
};

/// Pays for one attempt to raise a memory's level. A failed roll is no refusal: the price stays paid.
class UpgradeMemoryCommand : public ModelCommand {
public:
    static constexpr int32_t MaxLevel = 10;

    ModelRef<MemoryModel> Memory;
    ModelRef<CashierModel> Cashier;
    ModelRef<CharacterInventoryModel> CharacterInventory;
    ModelRef<MemoryInventoryModel> MemoryInventory;

    UpgradeMemoryCommand() = default;
    UpgradeMemoryCommand(ModelRef<MemoryModel> memory, ModelRef<CashierModel> cashier,
                         ModelRef<CharacterInventoryModel> characterInventory,
                         ModelRef<MemoryInventoryModel> memoryInventory);

    std::optional<Refusal> Check(const CheckContext& context) const override;
    void Execute(ModelCommandContext& context) override;
    /// Not in the order of the fields: the host attaches them, and reports the first one missing, in this order.
    ModelRefList GetModelRefs() const override { return {Memory, Cashier, MemoryInventory, CharacterInventory}; }

    static void Describe(TypeBuilder<UpgradeMemoryCommand>& type);

private:
    bool IsOwned() const;
};

}  // namespace Velmora::Model
