/*
 * Checks and carries out three changes to a character: feeding it experience items, evolving it to
 * the next rarity, and trading in a duplicate for a box pull. In each command, Check reads models
 * and content tables and returns a refusal or nothing, and Execute works the costs or needs out
 * again, since Check stores nothing in the command. Both halves of the evolution command go
 * through NeedsOf, so the amounts tested are the amounts removed. Within each Execute the order
 * matters, because later steps change or remove what earlier ones read.
 */
#include "model/character/CharacterCommands.h"

#include "core/types/Describe.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/character/EvolutionMaterialModel.h"
#include "model/character/XpItemModel.h"
#include "model/content/ProgressionTables.h"
#include "model/economy/CashierModel.h"

namespace Velmora::Model {

// One material column of an evolution row. The defaults are what ColumnOf returns for an index
// outside the row, and NeedsOf skips such a value because its id is empty.
struct EvolveCharacterCommand::MaterialNeed {
    OptionalText Id;
    int32_t Alignment = -1;
    int32_t Rarity = -1;
    int32_t Amount = -1;
};

namespace {

using MaterialNeed = EvolveCharacterCommand::MaterialNeed;

// Used both for an empty item list and for an item that is not in the inventory.
constexpr auto c_noXpItems = "LOC_ERROR_XP_ITEM_NOT_FOUND";
constexpr auto c_cannotEvolve = "LOC_ERROR_CANNOT_EVOLVE";

// Maps an index from 0 onto the row's fields, which are numbered from 1. NeedsOf and the
// GetEvolveItem getters all read the columns through here, so a new column needs a case here and a
// higher MaterialColumns.
MaterialNeed ColumnOf(const EvolutionAmounts& row, int32_t index) {
    switch (index) {
        case 0:
            return {row.RequiredMaterial1, row.MaterialAlignment1, row.MaterialRarity1, row.RequiredMaterialAmount1};
        case 1:
            return {row.RequiredMaterial2, row.MaterialAlignment2, row.MaterialRarity2, row.RequiredMaterialAmount2};
        case 2:
            return {row.RequiredMaterial3, row.MaterialAlignment3, row.MaterialRarity3, row.RequiredMaterialAmount3};
        case 3:
            return {row.RequiredMaterial4, row.MaterialAlignment4, row.MaterialRarity4, row.RequiredMaterialAmount4};
        default: return {};
    }
}

/// A material that the row names twice is needed once, with the sum.
List<MaterialNeed> NeedsOf(const EvolutionAmounts& row) {
    List<MaterialNeed> needs;
    for (int i = 0; i < EvolveCharacterCommand::MaterialColumns; ++i) {
        const MaterialNeed column = ColumnOf(row, i);
        // A row may use fewer than four columns: one without an id or with an amount of 0 or less
        // asks for nothing.
        if (column.Id.empty() || column.Amount <= 0) continue;
        // Id, alignment and rarity must all match to merge. If two columns ask for 3 and 2 of the
        // same material, the result is one need of 5. Left apart, a stock of 3 would pass both
        // comparisons in Check, though 5 are to be removed.
        const int same = needs.FindIndex([&](const MaterialNeed& need) {
            return need.Id == column.Id && need.Alignment == column.Alignment && need.Rarity == column.Rarity;
        });
        if (same >= 0) {
            needs[same].Amount += column.Amount;
        } else {
            needs.Add(column);
        }
    }
    return needs;
}

// These words become part of the scrap box ids, so changing one changes which box GetScrapBoxId
// names.
std::string_view AlignmentName(int32_t alignment) {
    switch (alignment) {
        case 1: return "Enforcer";
        case 2: return "Elite";
        case 3: return "Underground";
        default: return "";
    }
}

}  // namespace

DESCRIBE(UpgradeCharacterCommand) {
    type.Base<ModelCommand>().FIELDS(XpItemRefs, CharacterModel, XpInventory, CashierModel);
}

UpgradeCharacterCommand::UpgradeCharacterCommand(List<int64_t> xpItemRefs,
                                                 ModelRef<class CharacterModel> characterModel,
                                                 ModelRef<XpItemInventoryModel> xpInventory,
                                                 ModelRef<class CashierModel> cashierModel)
    : XpItemRefs(std::move(xpItemRefs)),
      CharacterModel(characterModel),
      XpInventory(xpInventory),
      CashierModel(cashierModel) {}

std::optional<Refusal> UpgradeCharacterCommand::Check(const CheckContext& context) const {
    if (XpItemRefs.empty()) return Refuse(c_noXpItems, "Need at least one xp item to upgrade character");
    int32_t cost = 0;
    for (const int64_t refId : XpItemRefs) {
        // The IfExists lookup lets a missing item become a refusal here, whereas Execute uses the
        // plain lookup.
        const auto item = XpInventory->GetItemByModelRefIfExists(refId);
        if (!item) return Refuse(c_noXpItems, "XpItem not in inventory");
        cost += context.ContentManager.Table<XpItemsList>().Get(item->Id)->UpgradeCost;
    }
    if (!CashierModel->CanAfford(CurrencyType::Cash, cost, 0)) {
        return Refuse(NotEnoughCurrency, "Cannot afford character upgrade!");
    }
    return std::nullopt;
}

void UpgradeCharacterCommand::Execute(ModelCommandContext& context) {
    RequireAccepted(context);
    const IContentManager& content = context.ContentManager;
    // The items are collected while the inventory still holds them, since UpgradeCharacter needs
    // their ids to find the experience they give.
    List<Shared<XpItemModel>> items;
    int32_t cost = 0;
    for (const int64_t refId : XpItemRefs) {
        items.Add(XpInventory->GetItemByModelRef(refId));
        cost += content.Table<XpItemsList>().Get(items.back()->Id)->UpgradeCost;
    }
    // The experience goes in before cash or items are taken. AddXp throws when a level it reaches
    // has no curve row, and then nothing has been paid or removed.
    CharacterModel->UpgradeCharacter(items, CharacterModel->GetAlignment(content), content);
    CashierModel->Pay(CurrencyType::Cash, cost, CurrencyTarget::CharacterUpgrade, 0);
    for (const int64_t refId : XpItemRefs) XpInventory->RemoveItemByModelRef(refId);
}

DESCRIBE(EvolveCharacterCommand) {
    type.Base<ModelCommand>().FIELDS(CharacterModel, EvolutionMaterials);
}

EvolveCharacterCommand::EvolveCharacterCommand(ModelRef<class CharacterModel> characterModel,
                                               ModelRef<EvolutionMaterialContainerModel> evolutionMaterials)
    : CharacterModel(characterModel), EvolutionMaterials(evolutionMaterials) {}

std::optional<Refusal> EvolveCharacterCommand::Check(const CheckContext& context) const {
    const IContentManager& content = context.ContentManager;
    const CharacterProgressionModel& progression = *CharacterModel->Progression;
    if (!progression.IsAtMaxLevel(content)) {
        return Refuse(c_cannotEvolve, "Character needs to be max level for evolution");
    }
    if (progression.IsAtMaxRarity()) return Refuse(c_cannotEvolve, "Character is already max rarity");
    const EvolutionAmounts& row = AmountsRow(content);
    // Each need is compared with the stock on its own, which is enough only because NeedsOf has
    // already merged repeated materials.
    for (const MaterialNeed& need : NeedsOf(row)) {
        if (EvolutionMaterials->GetAmount(need.Id, need.Alignment, need.Rarity) < need.Amount) {
            return Refuse("LOC_ERROR_MATERIAL_MISSING", "Material missing id:{0}", need.Id);
        }
    }
    // Throws for a rarity without a curve, at which no stats could be built.
    CharacterProgressionModel::GetCurve(1, progression.Rarity + 1, content);
    return std::nullopt;
}

void EvolveCharacterCommand::Execute(ModelCommandContext& context) {
    RequireAccepted(context);
    // Must be read before EvolveCharacter, because AmountsRow searches by the current rarity. A
    // character going from rarity 2 to 3 pays by the row for 2; read afterwards, it would be the
    // row for 3.
    const List<MaterialNeed> needs = NeedsOf(AmountsRow(context.ContentManager));
    CharacterModel->EvolveCharacter();
    for (const MaterialNeed& need : needs) {
        EvolutionMaterials->Remove(need.Id, need.Alignment, need.Rarity, need.Amount);
    }
}

// Both alignment and rarity must match. The text and values after the condition describe the
// search.
const EvolutionAmounts& EvolveCharacterCommand::AmountsRow(const IContentManager& content) const {
    const int32_t alignment = CharacterModel->GetAlignment(content), rarity = CharacterModel->Progression->Rarity;
    return *content.Table<EvolutionAmountsList>().Get(
        [&](const auto& row) { return row->AlignmentId == alignment && row->CharacterRarity == rarity; },
        "alignment {0}, rarity {1}", alignment, rarity);
}

// This getter and the three below return a column as it stands in the row, without the merging of
// NeedsOf, so a material named twice shows up under two indexes with its separate amounts.
OptionalText EvolveCharacterCommand::GetEvolveItemId(const EvolutionAmounts& row, int32_t index) {
    return ColumnOf(row, index).Id;
}

int32_t EvolveCharacterCommand::GetEvolveItemAlignment(const EvolutionAmounts& row, int32_t index) {
    return ColumnOf(row, index).Alignment;
}

int32_t EvolveCharacterCommand::GetEvolveItemRarity(const EvolutionAmounts& row, int32_t index) {
    return ColumnOf(row, index).Rarity;
}

int32_t EvolveCharacterCommand::GetEvolveItemAmount(const EvolutionAmounts& row, int32_t index) {
    return ColumnOf(row, index).Amount;
}

DESCRIBE(ScrapCharacterCommand) {
    type.Base<ModelCommand>().FIELDS(CharacterInventoryModel, Cashier, Character);
}

ScrapCharacterCommand::ScrapCharacterCommand(ModelRef<class CharacterInventoryModel> characterInventoryModel,
                                             ModelRef<CashierModel> cashier, ModelRef<CharacterModel> character)
    : CharacterInventoryModel(characterInventoryModel), Cashier(cashier), Character(character) {}

// Passing the character's own RefId keeps it from counting as its own duplicate. The other copy
// needs at least the same rarity: with copies of rarity 2 and 4, the first can be scrapped and the
// second cannot.
std::optional<Refusal> ScrapCharacterCommand::Check(const CheckContext&) const {
    if (!CharacterInventoryModel->HasDuplicate(Character->Id, Character->Progression->Rarity, Character->RefId)) {
        return Refuse("LOC_ERROR_NO_DUPLICATE", "Character doesn't have duplicates");
    }
    // The host still knows a character that was scrapped before, and it must not pay out again.
    return CharacterInventoryModel->RefuseUnlessHeld(Character->RefId, "LOC_ERROR_NO_DUPLICATE");
}

void ScrapCharacterCommand::Execute(ModelCommandContext& context) {
    RequireAccepted(context);
    // The pull comes first: it refuses a box that does not exist.
    const int32_t rarity = Character->Progression->Rarity;
    Cashier->PullGachabox(context, {.BoxId = GetScrapBoxId(Character->GetAlignment(context.ContentManager), rarity),
                                    .CurrencySource = CurrencySource::ScrappingCharacter,
                                    .RewardSource = RewardSource::ScrappingCharacter});
    CharacterInventoryModel->RemoveItemByModelRef(Character->RefId);
}

// Alignment 2 and rarity 3 give "GachaBox_CharacterScrapEliteRarity3".
std::string ScrapCharacterCommand::GetScrapBoxId(int32_t alignment, int32_t rarity) {
    return Format("GachaBox_CharacterScrap{0}Rarity{1}", AlignmentName(alignment), rarity);
}

}  // namespace Velmora::Model
