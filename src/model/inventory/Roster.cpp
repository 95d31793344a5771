/*
 * Creates characters for the roster, and gives the player the one who stands for them. The grant
 * builds its character through `CreateRosterCharacter`, adds it to the roster, and then writes its
 * id to both the player and the cashier.
 */
#include "model/inventory/Roster.h"

#include "model/character/CharacterInventoryModel.h"
#include "model/character/CharacterStatsModel.h"
#include "model/character/memories/CharacterMemoryContainerModel.h"
#include "model/content/Config.h"
#include "model/economy/CashierModel.h"
#include "model/player/PlayerModel.h"

namespace Velmora::Model {

Shared<CharacterModel> CreateRosterCharacter(ModelCommandContext& context, const std::string& id, int32_t level,
                                             int32_t rarity) {
    const auto character = context.ModelService.Create<CharacterModel>();
    const auto progression = context.ModelService.Create<CharacterProgressionModel>();
    const auto stats = context.ModelService.Create<CharacterStatsModel>();
    const auto memories = context.ModelService.Create<CharacterMemoryContainerModel>();
    character->Init(context, id, level, rarity, progression, memories, stats);
    return character;
}

void GrantPlayerCharacter(ModelCommandContext& context, const std::string& id, PlayerModel& player,
                          CashierModel& cashier, CharacterInventoryModel& roster) {
    const Config& config = GetConfig(context.ContentManager);
    // The first entry of each start team list counts here, so neither list may be empty.
    const auto character =
        CreateRosterCharacter(context, id, config.GetStartTeamLevel()[0], config.GetStartTeamRarity()[0]);
    // Added before the ids are written, so an exception here leaves both `PlayerCharacterId`
    // values as they were.
    roster.AddItem(character);
    player.PlayerCharacterId = id;
    cashier.PlayerCharacterId = id;
}

}  // namespace Velmora::Model
