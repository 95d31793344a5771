#pragma once

#include "model/content/GachaTables.h"

// The ids that a box row may give at random, in table order. An item that lists the rarity twice stands here twice.

namespace Velmora::Model {

List<std::string> GetMatchingCharacters(const IContentManager& content, const GachaBox& row, int32_t rarity,
                                        const List<std::string>& discarded);
List<std::string> GetMatchingXpItems(const IContentManager& content, const GachaBox& row, int32_t rarity);
List<std::string> GetMatchingMemories(const IContentManager& content, const GachaBox& row, int32_t rarity);
List<std::string> GetMatchingEvolutionMaterials(const IContentManager& content, const GachaBox& row, int32_t rarity);

}  // namespace Velmora::Model
