#include "game/missions/MissionScreens.h"

#include "game/assets/CharacterHelpers.h"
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

bool CanAfford(Model::CurrencyType currency, int32_t amount) {
    return Root().Cashier->CanAfford(currency, amount, Now());
}

bool HasUnlocked(Model::LevelupFeature feature) {
    return Model::PlayerLevelFeatures::HasUnlockedFeature(Game().Content(), feature, Root().Player->Level);
}

std::string CharacterName(const std::string& characterId) {
    return Texts().GetCharacterName(CharacterHelpers::GetCharacterVisualId(characterId));
}

List<Shared<Model::RewardItem>> ItemsOf(const List<int64_t>& rewardEntryIds) {
    List<Shared<Model::RewardItem>> items;
    for (const int64_t id : rewardEntryIds) {
        if (const auto entry = Root().Cashier->GetRewardEntryById(id)) items.AddRange(entry->Items());
    }
    return items;
}

void ShowRewards(const RewardTiles& tiles, const List<Shared<Model::RewardItem>>& items) {
    for (int i = 0; i < tiles.Count(); ++i) {
        tiles[i]->Owner().SetActive(items.HasIndex(i));
        if (items.HasIndex(i)) tiles[i]->Init(items[i]);
    }
}

void OpenStreetHud() {
    OpenOnTop<StreetHUD>([](StreetHUD& hud) { Game().SetChatTicker(*hud.ChatTickerPosition); });
}

}  // namespace Velmora::MissionScreens
