#pragma once

#include "engine/scene/Component.h"
#include "game/shell/GameManager.h"

// What the mission screens have in common.

namespace Engine {
class Image;
}

namespace Velmora::Model {
class RewardEntry;
class RewardItem;
struct Config;
enum class CurrencyType : int32_t;
enum class LevelupFeature : int32_t;
}  // namespace Velmora::Model

namespace Velmora::UX::Popup {
class RewardItem;
}

namespace Velmora::MissionScreens {

using RewardTiles = List<Handle<UX::Popup::RewardItem>>;

inline Model::VelmoraModel& Root() {
    return *Game().VelmoraModel;
}

inline int64_t Now() {
    return Game().Pipeline->Time();
}

inline Guid OwnId() {
    return Game().Pipeline->PublicId();
}

const Model::Config& Settings();
bool HasUnlocked(Model::LevelupFeature feature);
std::string CharacterName(const std::string& characterId);
void ShowPortrait(const Handle<Engine::Image>& image, const std::string& characterId);

/// Of the ledger's entries, in order. An entry that is gone has none.
List<Shared<Model::RewardItem>> ItemsOf(const List<int64_t>& rewardEntryIds);
List<Shared<Model::RewardItem>> ItemsOf(const List<Shared<Model::RewardEntry>>& entries);
/// An item to a tile; the tiles that are left over are hidden.
void ShowRewards(const RewardTiles& tiles, const List<Shared<Model::RewardItem>>& items);

void OpenStreetHud();

}  // namespace Velmora::MissionScreens
