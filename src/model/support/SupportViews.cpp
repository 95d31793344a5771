/*
 * Turns the player's models into small JSON arrays and search fields. The views take the concrete
 * root from the SDK's model, write each row as an array of JSON cells, and join the rows into an
 * outer array that is returned as bytes. Nothing here changes the model.
 */
#include "model/support/SupportViews.h"

#include "core/text/Strings.h"
#include "core/types/Json.h"
#include "model/VelmoraModel.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/economy/CashierModel.h"
#include "model/player/PlayerModel.h"

namespace Velmora::Model::SupportViews {
namespace {

const VelmoraModel& Root(const Lumo::Sdk::PrimaryModel& primary) {
    // The cast is to a reference, so a root of another type throws std::bad_cast instead of giving
    // null.
    return dynamic_cast<const VelmoraModel&>(primary);
}

std::string ArrayOf(const List<std::string>& elements) {
    // The elements must be JSON already, as they are joined without quoting. An empty list gives
    // "[]".
    return '[' + Strings::Join(elements, ",") + ']';
}

std::string RowOf(const auto&... cells) {
    // Cells keep the order of the arguments: RowOf("Cash", 120) becomes ["Cash",120].
    return ArrayOf({Json::Write(cells)...});
}

}  // namespace

Bytes GetCurrenciesView(IContentManager&, Lumo::Sdk::PrimaryModel& primary) {
    const auto& cashier = Root(primary).Cashier;
    // No bytes means no cashier. A cashier without matching currencies gives "[]" instead.
    if (!cashier) return {};
    List<std::string> rows;
    for (const auto& currency : cashier->Currencies) {
        if (!currency->IsRechargable()) rows.Add(RowOf(EnumName(currency->Type), currency->Value));
    }
    return ToBytes(ArrayOf(rows));
}

Bytes GetCharactersView(IContentManager&, Lumo::Sdk::PrimaryModel& primary) {
    const auto roster = Root(primary).CharacterInventoryDynamic.Ref();
    if (!roster) return {};
    return ToBytes(ArrayOf(roster->Inventory.Select([](const auto& character) {
        const auto& progression = character->Progression;
        // A character without progression gets a row of one cell, so a reader must not count on
        // level and rarity being there.
        return progression ? RowOf(character->Id, progression->Level, progression->Rarity) : RowOf(character->Id);
    })));
}

OrderedMap<std::string, std::string> GetSearchParameters(Lumo::Sdk::PrimaryModel& primary) {
    OrderedMap<std::string, std::string> parameters;
    if (const auto& player = Root(primary).Player) {
        parameters.Add("Level", ToText(player->Level));
        if (!player->Name.IsNull()) parameters.Add("Name", player->GetFullName());
    }
    return parameters;
}

}  // namespace Velmora::Model::SupportViews
