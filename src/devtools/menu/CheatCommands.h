#pragma once

#include "model/VelmoraModel.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/economy/CashierModel.h"
#include "model/player/PlayerModel.h"

// The debug menu's cheats. No service knows these commands, so they are for offline games only. Each refuses what it
// cannot carry out through its check, as the game's commands do; the menu asks the check before it sends one.

namespace Velmora {

/// Sets the energy to the amount, also above its maximum.
class SetEnergyDebugCommand final : public Lumo::Sdk::ModelCommand {
public:
    Lumo::Sdk::ModelRef<Model::CashierModel> Cashier;
    int32_t Amount = 0;

    SetEnergyDebugCommand() = default;
    SetEnergyDebugCommand(const Shared<Model::VelmoraModel>& root, int32_t amount)
        : Cashier(root->Cashier), Amount(amount) {}

    std::optional<Lumo::Sdk::Refusal> Check(const Lumo::Sdk::CheckContext& context) const override;
    void Execute(Lumo::Sdk::ModelCommandContext& context) override;
    static void Describe(TypeBuilder<SetEnergyDebugCommand>& type);
};

/// Raises the player to the level as if by experience, with every level's rewards, or lowers the level without taking
/// any back. The table's last level is as far as it goes.
class SetPlayerLevelDebugCommand final : public Lumo::Sdk::ModelCommand {
public:
    Lumo::Sdk::ModelRef<Model::PlayerModel> Player;
    Lumo::Sdk::ModelRef<Model::CashierModel> Cashier;
    int32_t Level = 1;

    SetPlayerLevelDebugCommand() = default;
    SetPlayerLevelDebugCommand(const Shared<Model::VelmoraModel>& root, int32_t level)
        : Player(root->Player), Cashier(root->Cashier), Level(level) {}

    std::optional<Lumo::Sdk::Refusal> Check(const Lumo::Sdk::CheckContext& context) const override;
    void Execute(Lumo::Sdk::ModelCommandContext& context) override;
    static void Describe(TypeBuilder<SetPlayerLevelDebugCommand>& type);
};

/// Puts a new character of the level and rarity into the roster. The rarity is one that the character comes at or can
/// be promoted to, and the level one that the curve has a row for at that rarity, since the character's stats are read
/// from that row whenever it is shown.
class AddCharacterDebugCommand final : public Lumo::Sdk::ModelCommand {
public:
    Lumo::Sdk::ModelRef<Model::CharacterInventoryModel> Roster;
    std::string Id;
    int32_t Level = 1;
    int32_t Rarity = 1;

    AddCharacterDebugCommand() = default;
    AddCharacterDebugCommand(const Shared<Model::VelmoraModel>& root, std::string id, int32_t level, int32_t rarity)
        : Roster(root->CharacterInventoryDynamic), Id(std::move(id)), Level(level), Rarity(rarity) {}

    std::optional<Lumo::Sdk::Refusal> Check(const Lumo::Sdk::CheckContext& context) const override;
    void Execute(Lumo::Sdk::ModelCommandContext& context) override;
    static void Describe(TypeBuilder<AddCharacterDebugCommand>& type);
};

/// Pulls once from a gacha's box without paying, and leaves the reward waiting in the ledger. Above 0, the rarity is
/// that of every item drawn, and at most the highest rarity; otherwise the box draws it.
class PullGachaDebugCommand final : public Lumo::Sdk::ModelCommand {
public:
    Lumo::Sdk::ModelRef<Model::CashierModel> Cashier;
    std::string BoxId;
    int32_t RarityOverride = 0;

    PullGachaDebugCommand() = default;
    PullGachaDebugCommand(const Shared<Model::VelmoraModel>& root, std::string boxId, int32_t rarityOverride)
        : Cashier(root->Cashier), BoxId(std::move(boxId)), RarityOverride(rarityOverride) {}

    std::optional<Lumo::Sdk::Refusal> Check(const Lumo::Sdk::CheckContext& context) const override;
    void Execute(Lumo::Sdk::ModelCommandContext& context) override;
    static void Describe(TypeBuilder<PullGachaDebugCommand>& type);
};

}  // namespace Velmora
