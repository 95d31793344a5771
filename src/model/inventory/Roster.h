#pragma once

#include "model/character/CharacterModel.h"

namespace Velmora::Model {

/// A character for the player to own, not yet in any inventory. It takes four reference ids.
Shared<CharacterModel> CreateRosterCharacter(ModelCommandContext& context, const std::string& id, int32_t level,
                                             int32_t rarity);

/// Makes `id` the character who stands for the player, and adds it to the roster at the starting level and rarity.
void GrantPlayerCharacter(ModelCommandContext& context, const std::string& id, PlayerModel& player,
                          CashierModel& cashier, CharacterInventoryModel& roster);

}  // namespace Velmora::Model
