#pragma once

#include "core/Core.h"
#include "model/Forward.h"

namespace Velmora::Model {
struct Characters;
struct MapLocations;
}  // namespace Velmora::Model

/// People who stand in a street where no real player does.
namespace Velmora::InventedCharacters {

using Record = Shared<Model::Discovery::PlayerDataInfoDiscovery>;
using Rows = List<Shared<Model::Characters>>;

/// Every character but the clones, the starters that the player passed over, and those given.
Rows Candidates(const List<std::string>& takenIds = {});

Record MakeRecord(const std::string& name, const std::string& characterId, int32_t level, int32_t rarity);

// These two are empty when there is no candidate.

/// Of the location's lowest level, and of the lowest rarity that has that level if any candidate comes in it. Empty too
/// for a location whose lowest level is not a number.
Record DrawGiver(const Rows& candidates, const Model::MapLocations& location);
/// Of level 1 and of its last listed rarity.
Record DrawReplacement(const Rows& candidates);

}  // namespace Velmora::InventedCharacters
