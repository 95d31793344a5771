/*
 * Makes up discovery records for characters from the content tables. A caller filters the
 * character table with Candidates and hands the rows to a draw, which picks one at random and
 * settles its level and rarity. A draw leaves the list as it is, so whoever must not appear twice
 * has to be among the taken ids.
 */
#include "game/location/street/InventedCharacters.h"

#include "core/text/Strings.h"
#include "game/location/RandomPick.h"
#include "game/shell/GameManager.h"
#include "game/ux/Localization.h"
#include "model/VelmoraModel.h"
#include "model/content/CharacterTables.h"
#include "model/content/MapTables.h"
#include "model/economy/CashierModel.h"
#include "model/social/Discovery.h"

namespace Velmora::InventedCharacters {
namespace {

constexpr int32_t c_highestRarity = 5;

/// The curve's first row does not count. Stored givers were drawn so.
int32_t LowestRarityAt(int32_t level) {
    const auto& curve = Game().Content().Table<Model::CharacterCurveList>();
    // Rarity is the outer loop, so the lowest wins whatever the order of the rows: if level 10 is
    // listed with rarity 3 and then 2, the result is 2.
    for (int32_t rarity = 1; rarity <= c_highestRarity; ++rarity) {
        for (int row = 1; row < curve.Count(); ++row) {
            if (curve.At(row)->Level == level && curve.At(row)->Rarity == rarity) return rarity;
        }
    }
    return 1;
}

Record RecordOf(const Model::Characters& character, int32_t level, int32_t rarity) {
    return MakeRecord(Texts().GetCharacterName(character.Id), character.Id, level, rarity);
}

}  // namespace

Rows Candidates(const List<std::string>& takenIds) {
    List<std::string> excluded = Game().VelmoraModel->Cashier->GetAdditionalDiscardedCharacters(Game().Content());
    excluded.AddRange(takenIds);
    // The draws take a row's first or last rarity unchecked, so rows without any must stay out.
    return Game().Content().Table<Model::CharactersList>().Where(
        [&](const auto& row) { return !row->Clone && !row->GetRarities().empty() && !excluded.Contains(row->Id); });
}

Record MakeRecord(const std::string& name, const std::string& characterId, int32_t level, int32_t rarity) {
    const auto record = New<Model::Discovery::PlayerDataInfoDiscovery>();
    record->PlayerName = name;
    // The level passed in is the leader character's; the player's own stays at 1.
    record->PlayerLevel = 1;
    record->LeaderCharacterId = characterId;
    record->LeaderCharacterLevel = level;
    record->LeaderCharacterRarity = rarity;
    return record;
}

Record DrawGiver(const Rows& candidates, const Model::MapLocations& location) {
    const List<std::string> levels = location.GetDisplayedDifficulty();
    const Optional<int32_t> level = levels.empty() ? Optional<int32_t>() : Strings::TryParseInt(levels.front());
    if (candidates.empty() || !level) return {};
    const int32_t rarity = LowestRarityAt(*level);
    const Rows fitting = candidates.Where([&](const auto& row) { return row->GetRarities().Contains(rarity); });
    if (!fitting.empty()) return RecordOf(*PickAny(fitting), *level, rarity);

    // Nobody comes in the wanted rarity, so the character's first listed one serves: wanted 2,
    // listed 3 and 4, gives 3, still at the location's level.
    const auto other = PickAny(candidates);
    return RecordOf(*other, *level, other->GetRarities().front());
}

Record DrawReplacement(const Rows& candidates) {
    if (candidates.empty()) return {};
    const auto character = PickAny(candidates);
    return RecordOf(*character, 1, character->GetRarities().back());
}

}  // namespace Velmora::InventedCharacters
