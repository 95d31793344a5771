#include "devtools/menu/CheatCommands.h"

#include "core/types/Describe.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/content/CharacterTables.h"
#include "model/economy/CashierModel.h"
#include "model/inventory/Roster.h"
#include "model/player/PlayerLevelFeatures.h"
#include "model/player/PlayerModel.h"

namespace Velmora {

using namespace Model;

DESCRIBE(SetEnergyDebugCommand) {
    type.Name("Velmora.Model.SetEnergyDebugCommand").Base<ModelCommand>().FIELDS(Cashier, Amount);
}

void SetEnergyDebugCommand::Execute(ModelCommandContext& context) {
    if (Amount < 0) throw ArgumentException("Energy cannot be negative");
    Cashier->DebugSet(CurrencyType::Gas, context.Time, Amount);
}

DESCRIBE(SetPlayerLevelDebugCommand) {
    type.Name("Velmora.Model.SetPlayerLevelDebugCommand").Base<ModelCommand>().FIELDS(Player, Cashier, Level);
}

void SetPlayerLevelDebugCommand::Execute(ModelCommandContext& context) {
    if (Level < 1) throw ArgumentException("The lowest level is 1");
    if (Level <= Player->Level) {
        Player->Level = Level;
        Player->CurrentLevelXP = 0;
        return;
    }
    int32_t missing = -Player->CurrentLevelXP;
    for (int32_t level = Player->Level; level < Level; ++level) {
        const int32_t required = PlayerLevelFeatures::GetXpRequiredForLevelup(context.ContentManager, level);
        if (required < 0) break;
        missing += required;
    }
    if (missing > 0) Player->AddXp(missing, context, *Cashier);
}

DESCRIBE(AddCharacterDebugCommand) {
    type.Name("Velmora.Model.AddCharacterDebugCommand").Base<ModelCommand>().FIELDS(Roster, Id, Level, Rarity);
}

void AddCharacterDebugCommand::Execute(ModelCommandContext& context) {
    context.ContentManager.Table<CharactersList>().Get(Id);
    if (Roster->IsFull()) throw Exception("Inventory is full");
    Roster->AddItem(CreateRosterCharacter(context, Id, Level, Rarity));
}

DESCRIBE(PullGachaDebugCommand) {
    type.Name("Velmora.Model.PullGachaDebugCommand").Base<ModelCommand>().FIELDS(Cashier, BoxId, RarityOverride);
}

void PullGachaDebugCommand::Execute(ModelCommandContext& context) {
    Cashier->PullGachabox(context, {.BoxId = BoxId,
                                    .CurrencySource = CurrencySource::Debug,
                                    .RewardSource = RewardSource::Debug,
                                    .RarityOverride = RarityOverride});
}

}  // namespace Velmora
