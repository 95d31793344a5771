/*
 * Gives the mission screens common helpers for settings, feature checks, characters, rewards and
 * the street HUD. Rewards take two steps: ItemsOf flattens entries, or their ids, into one list of
 * items, and ShowRewards spreads that list over a fixed set of tiles.
 */
#include "game/missions/MissionScreens.h"

#include "game/assets/CharacterHelpers.h"
#include "game/assets/IconHolders.h"
#include "game/ux/Localization.h"
#include "game/ux/Popups.h"
#include "game/ux/hud/StreetHUD.h"
#include "game/ux/rewards/RewardItem.h"
#include "model/content/Config.h"
#include "model/economy/CashierModel.h"
#include "model/player/PlayerLevelFeatures.h"
#include "model/player/PlayerModel.h"

namespace Velmora::MissionScreens {

const Model::Config& Settings() {
    return Model::GetConfig(Game().Content());
}

bool HasUnlocked(Model::LevelupFeature feature) {
    return Model::PlayerLevelFeatures::HasUnlockedFeature(Game().Content(), feature, Root().Player->Level);
}

// The name is looked up by the visual id, as the portrait is in ShowPortrait, so the two agree for
// the same character.
std::string CharacterName(const std::string& characterId) {
    return Texts().GetCharacterName(CharacterHelpers::GetCharacterVisualId(characterId));
}

void ShowPortrait(const Handle<Engine::Image>& image, const std::string& characterId) {
    CharacterRosterIconHolder::AsyncSetIcon(image, CharacterHelpers::GetCharacterVisualId(characterId));
}

List<Shared<Model::RewardItem>> ItemsOf(const List<int64_t>& rewardEntryIds) {
    // An id whose lookup gives null needs no check here, since the overload below skips null
    // entries.
    return ItemsOf(rewardEntryIds.Select([](int64_t id) { return Root().Cashier->GetRewardEntryById(id); }));
}

List<Shared<Model::RewardItem>> ItemsOf(const List<Shared<Model::RewardEntry>>& entries) {
    List<Shared<Model::RewardItem>> items;
    for (const auto& entry : entries) {
        // Entries with two items, null and one item give three items in that order, so an item's
        // index doesn't tell its entry.
        if (entry) items.AddRange(entry->Items());
    }
    return items;
}

void ShowRewards(const RewardTiles& tiles, const List<Shared<Model::RewardItem>>& items) {
    // Runs over the tiles, not the items: with four tiles and two items the last two tiles are
    // hidden, and with six items the last two items aren't shown.
    for (int i = 0; i < tiles.Count(); ++i) {
        tiles[i]->Owner().SetActive(items.HasIndex(i));
        if (items.HasIndex(i)) tiles[i]->Init(items[i]);
    }
}

void OpenStreetHud() {
    OpenOnTop<StreetHUD>([](StreetHUD& hud) { Game().SetChatTicker(*hud.ChatTickerPosition); });
}

}  // namespace Velmora::MissionScreens
