#pragma once

#include "model/Sdk.h"

// What customer support sees of a player. A view is compact JSON, or no bytes while its model is missing.

namespace Velmora::Model::SupportViews {

/// As [["Cash",120],...], without the rechargeable currencies.
Bytes GetCurrenciesView(IContentManager& content, Lumo::Sdk::PrimaryModel& primary);
/// As [[id,level,rarity],...].
Bytes GetCharactersView(IContentManager& content, Lumo::Sdk::PrimaryModel& primary);
/// What support can search the player by.
OrderedMap<std::string, std::string> GetSearchParameters(Lumo::Sdk::PrimaryModel& primary);

}  // namespace Velmora::Model::SupportViews
