/*
 * Carries out the debug menu's cheats on the player's model: energy, player level, a new character
 * and a free gacha pull. Each command pairs a Check, which only reads and returns a refusal or
 * nothing, with an Execute that changes the model. Execute starts with RequireAccepted and does
 * not test its arguments again, so a new precondition belongs in Check. Ids, rarities and levels
 * are compared with the content tables there.
 */
#include "devtools/menu/CheatCommands.h"

#include "core/types/Describe.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/character/CharacterProgressionModel.h"
#include "model/content/CharacterTables.h"
#include "model/content/GachaTables.h"
#include "model/economy/CashierModel.h"
#include "model/inventory/Roster.h"
#include "model/player/PlayerLevelFeatures.h"
#include "model/player/PlayerModel.h"

namespace Velmora {

using namespace Model;

namespace {

// The tools' texts are English literals, so their refusals have no text keys.
constexpr const char* c_noTextKey = "";

/// The levels that the curve has rows for at the rarity, in the curve's order.
List<int32_t> LevelsAtRarity(const IContentManager& content, int32_t rarity) {
    // Stays empty when the curve has no row for the rarity, which the caller must handle before it
    // looks for a lowest or highest level.
    List<int32_t> levels;
    for (const auto& row : content.Table<CharacterCurveList>()) {
        if (row->Rarity == rarity) levels.Add(row->Level);
    }
    return levels;
}

}  // namespace

DESCRIBE(SetEnergyDebugCommand) {
    type.Name("Velmora.Model.SetEnergyDebugCommand").Base<ModelCommand>().FIELDS(Cashier, Amount);
}

std::optional<Refusal> SetEnergyDebugCommand::Check(const CheckContext&) const {
    // Zero is accepted and empties the energy.
    if (Amount < 0) return Refuse<ArgumentException>(c_noTextKey, "Energy cannot be negative, not {0}", Amount);
    return std::nullopt;
}

void SetEnergyDebugCommand::Execute(ModelCommandContext& context) {
    RequireAccepted(context);
    Cashier->DebugSet(CurrencyType::Gas, context.Time, Amount);
}

DESCRIBE(SetPlayerLevelDebugCommand) {
    type.Name("Velmora.Model.SetPlayerLevelDebugCommand").Base<ModelCommand>().FIELDS(Player, Cashier, Level);
}

std::optional<Refusal> SetPlayerLevelDebugCommand::Check(const CheckContext&) const {
    if (Level < 1) return Refuse<ArgumentException>(c_noTextKey, "The lowest level is 1, not {0}", Level);
    return std::nullopt;
}

void SetPlayerLevelDebugCommand::Execute(ModelCommandContext& context) {
    RequireAccepted(context);
    // Going down, or to the same level, writes the fields directly and clears the progress within
    // the level. No experience is added on this path.
    if (Level <= Player->Level) {
        Player->Level = Level;
        Player->CurrentLevelXP = 0;
        return;
    }
    // Experience already gained in the current level counts towards the target. From level 3 with
    // 40 XP to level 5, where the two steps need 100 and 150, the sum is -40 + 100 + 150 = 210.
    int32_t missing = -Player->CurrentLevelXP;
    for (int32_t level = Player->Level; level < Level; ++level) {
        const int32_t required = PlayerLevelFeatures::GetXpRequiredForLevelup(context.ContentManager, level);
        // A negative requirement ends the climb, so a target beyond it still brings the player as
        // far as the sum reached.
        if (required < 0) break;
        missing += required;
    }
    // At the last level the sum is zero or less, and nothing is added.
    if (missing > 0) Player->AddXp(missing, context, *Cashier);
}

DESCRIBE(AddCharacterDebugCommand) {
    type.Name("Velmora.Model.AddCharacterDebugCommand").Base<ModelCommand>().FIELDS(Roster, Id, Level, Rarity);
}

std::optional<Refusal> AddCharacterDebugCommand::Check(const CheckContext& context) const {
    const Shared<Characters> character = context.ContentManager.Table<CharactersList>().Find(Id);
    // The order of the tests matters: the character is dereferenced below, and the lowest rarity
    // can be taken only from a list that is not empty.
    if (!character) return Refuse<KeyNotFoundException>(c_noTextKey, "No character has the id '{0}'", Id);

    // A character is promoted from the rarities that it comes at up to the highest.
    const List<int32_t> rarities = character->GetRarities();
    if (rarities.empty()) return Refuse<ArgumentOutOfRangeException>(c_noTextKey, "{0} comes at no rarity", Id);
    const int32_t lowest = *std::ranges::min_element(rarities);
    const int32_t highest = CharacterProgressionModel::MaxRarity;
    // For a character that comes at rarities 3 and 4, anything from 3 up to the highest rarity
    // passes, and 2 is refused.
    if (Rarity < lowest || Rarity > highest) {
        return Refuse<ArgumentOutOfRangeException>(c_noTextKey, "{0} has rarities {1} to {2}, not {3}", Id, lowest,
                                                   highest, Rarity);
    }
    const List<int32_t> levels = LevelsAtRarity(context.ContentManager, Rarity);
    // The level must be one of the rows, not merely lie between them: with rows for 1, 10 and 20,
    // level 15 is refused.
    if (!levels.Contains(Level)) {
        // Without this test the next refusal would dereference the minimum of an empty list.
        if (levels.empty()) return Refuse<KeyNotFoundException>(c_noTextKey, "The curve has no rarity {0}", Rarity);
        return Refuse<ArgumentOutOfRangeException>(c_noTextKey, "At rarity {0} the levels are {1} to {2}, not {3}",
                                                   Rarity, *std::ranges::min_element(levels),
                                                   *std::ranges::max_element(levels), Level);
    }
    // Tested last, so wrong arguments are reported even when the roster is full.
    if (Roster->IsFull()) return Refuse<InvalidOperationException>(c_noTextKey, "Inventory is full");
    return std::nullopt;
}

void AddCharacterDebugCommand::Execute(ModelCommandContext& context) {
    RequireAccepted(context);
    Roster->AddItem(CreateRosterCharacter(context, Id, Level, Rarity));
}

DESCRIBE(PullGachaDebugCommand) {
    type.Name("Velmora.Model.PullGachaDebugCommand").Base<ModelCommand>().FIELDS(Cashier, BoxId, RarityOverride);
}

std::optional<Refusal> PullGachaDebugCommand::Check(const CheckContext& context) const {
    // One row with the id is enough, however many rows share it.
    const bool hasBox = std::ranges::any_of(context.ContentManager.Table<GachaBoxList>(),
                                            [this](const auto& row) { return row->BoxId == BoxId; });
    if (!hasBox) return Refuse<KeyNotFoundException>(c_noTextKey, "No gacha box has the id '{0}'", BoxId);
    // Only the upper end is tested, since 0 and below mean that no rarity is forced.
    if (RarityOverride > CharacterProgressionModel::MaxRarity) {
        return Refuse<ArgumentOutOfRangeException>(c_noTextKey, "The highest rarity is {0}, not {1}",
                                                   CharacterProgressionModel::MaxRarity, RarityOverride);
    }
    return std::nullopt;
}

void PullGachaDebugCommand::Execute(ModelCommandContext& context) {
    RequireAccepted(context);
    // Both sources are marked as debug, which tells this pull apart from a paid one.
    Cashier->PullGachabox(context, {.BoxId = BoxId,
                                    .CurrencySource = CurrencySource::Debug,
                                    .RewardSource = RewardSource::Debug,
                                    .RarityOverride = RarityOverride});
}

}  // namespace Velmora
