#pragma once

#include "model/Sdk.h"

namespace Velmora::Model {

/// Creates each model that the root still lacks, so it changes nothing for a complete player. It needs the initial and
/// the create-player tables, and makes no character.
class CreatePlayerCommand : public ModelCommand {
public:
    ModelRef<VelmoraModel> Velmora;

    CreatePlayerCommand() = default;
    explicit CreatePlayerCommand(ModelRef<VelmoraModel> velmora) : Velmora(velmora) {}

    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<CreatePlayerCommand>& type);
};

/// Chooses, once, the character who stands for the player, and makes it the first of the roster.
class SelectPlayerCharacterCommand : public ModelCommand {
public:
    ModelRef<class VelmoraModel> VelmoraModel;
    ModelRef<class PlayerModel> PlayerModel;
    ModelRef<class CashierModel> CashierModel;
    ModelRef<CharacterInventoryModel> Inventory;
    OptionalText CharacterId;

    SelectPlayerCharacterCommand() = default;
    SelectPlayerCharacterCommand(const Shared<class VelmoraModel>& root, std::string characterId);

    std::optional<Refusal> Check(const CheckContext& context) const override;
    void Execute(ModelCommandContext& context) override;
    /// Not in the order of the fields: the host attaches them, and reports the first one missing, in this order.
    ModelRefList GetModelRefs() const override { return {PlayerModel, CashierModel, VelmoraModel, Inventory}; }

    static void Describe(TypeBuilder<SelectPlayerCharacterCommand>& type);
};

}  // namespace Velmora::Model
