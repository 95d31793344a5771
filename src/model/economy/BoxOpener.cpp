/*
 * Opens a reward box for the cashier. `Open` seeds the cashier's generator, gives the guaranteed
 * rows and then draws the others by weight; a row that names another box starts the same steps
 * again for that box, and other rows become reward items. The items gather in one list across all
 * nested boxes. The draws share one generator, so each depends on the number and order of those
 * before it.
 */
#include "model/economy/BoxOpener.h"

#include "model/ModelExtensions.h"
#include "model/character/EvolutionMaterialModel.h"
#include "model/character/XpItemModel.h"
#include "model/character/memories/MemoryModel.h"
#include "model/economy/BoxCandidates.h"
#include "model/inventory/Roster.h"

namespace Velmora::Model {
namespace {

// The limit on rows entered in succession without a plain item, and below it the limit on boxes
// open at once.
constexpr int c_maxDepth = 10;
constexpr int c_maxNesting = 100;

// Takes the weights off the roll, row by row, until nothing is left. With weights 1, 3 and 6, a
// roll of 4 goes to 3 and then to 0, which picks the second row. The rows must not be empty.
int DrawPosition(const List<Shared<GachaBox>>& rows, RandomModel& random) {
    int32_t total = 0;
    for (const auto& row : rows) total += row->Weight;
    if (total < 1) throw Exception("Gachabox has no weight left to draw by, id: " + rows.front()->BoxId);

    int32_t roll = random.GetRandomInRange(1, total);
    return rows.FindIndex([&](const auto& row) { return (roll -= row->Weight) <= 0; });
}

}  // namespace

List<Shared<GachaBox>> RowsOfBox(const IContentManager& content, const std::string& boxId) {
    auto rows = content.Table<GachaBoxList>().Where([&](const auto& row) { return row->BoxId == boxId; });
    if (rows.empty()) throw Exception("Gachabox not found, id: " + boxId);
    return rows;
}

// Keeps references only, so the cashier, the context and the pull must outlive the opener. The
// generator is the cashier's own, not a copy.
BoxOpener::BoxOpener(CashierModel& cashier, ModelCommandContext& context, const GachaPull& pull)
    : _cashier(cashier), _context(context), _pull(pull), _random(cashier.RandomModel) {}

List<Shared<RewardItem>> BoxOpener::Open() {
    // A box that does not exist is refused before the generator is seeded.
    RowsOfBox(_context.ContentManager, _pull.BoxId);
    GenerateRewardsForGachaPull(_pull.BoxId, _pull.AmountOfPulls);
    // Only the outermost box remembers its state, even where a box inside it seeded the generator anew.
    if (_pull.RandomState == 0) _cashier.RandomStates.Set(RandomKey(_pull.BoxId, _pull.AmountOfPulls), _random.State);
    // The list is moved out, so an opener serves for one call.
    return std::move(_items);
}

/// Without separators, two keys can coincide; but saves are full of them.
std::string BoxOpener::RandomKey(const std::string& boxId, int32_t pulls) const {
    // Box "A1" with 1 pull and box "A" with 11 pulls both give "A110" when no rarity is forced.
    return Format("{0}{1}{2}", boxId, pulls, _pull.RarityOverride);
}

// Runs for each box that is opened, inner ones too. After an inner box, the outer one draws on
// from where the inner one left the generator.
void BoxOpener::SetupRandomForPull(const std::string& boxId, int32_t pulls) {
    // The count of stored states is added so that boxes first opened at the same time, one after
    // the other, do not share a seed.
    const int32_t fresh = RandomModel::SeedOf(_context.Time) + _cashier.RandomStates.Count();
    _random.State =
        _pull.RandomState != 0 ? _pull.RandomState : _cashier.RandomStates.ValueOr(RandomKey(boxId, pulls), fresh);
}

void BoxOpener::GenerateRewardsForGachaPull(const std::string& boxId, int32_t pulls) {
    SetupRandomForPull(boxId, pulls);
    auto rows = RowsOfBox(_context.ContentManager, boxId);
    // The order decides which row a roll hits. The sort is stable, so rows of equal weight keep
    // their table order.
    ModelExtensions::StableSort(rows, [](const auto& a, const auto& b) { return a->Weight - b->Weight; });

    // The guaranteed rows come last to first, and together they use up one pull.
    const auto isGuaranteed = [](const auto& row) { return row->Weight == 0; };
    for (int i = rows.Count() - 1; i >= 0; --i) {
        if (isGuaranteed(rows[i])) GetRewardForGachaBox(*rows[i], pulls);
    }
    // The removal has to happen in any case, since rows without weight must not reach the draw.
    // With 10 pulls and two guaranteed rows, both are given once and 9 draws remain; with 1 pull,
    // none remain.
    const int32_t draws = rows.RemoveAll(isGuaranteed) > 0 ? pulls - 1 : pulls;
    DrawByWeight(std::move(rows), draws);
}

// Takes the rows by value because it removes those that are used up. That lowers the total weight,
// so the remaining rows become likelier; if none remain, the draws end early.
void BoxOpener::DrawByWeight(List<Shared<GachaBox>> rows, int32_t draws) {
    OrderedMap<std::string, int32_t> timesDrawn;
    for (int i = 0; i < draws && !rows.empty(); ++i) {
        const int position = DrawPosition(rows, _random);
        const GachaBox& row = *rows[position];
        // A blank uses up its draw but does not count towards `MaxPulls`.
        if (row.ItemType == ItemType::None) continue;
        GetRewardForGachaBox(row, draws);
        // The count starts at 1, so a `MaxPulls` of 0 is never met and means no limit. With 2, the
        // row goes after its second draw.
        if (++timesDrawn.GetOrAdd(row.Id) == row.MaxPulls) rows.RemoveAt(position);
    }
}

void BoxOpener::GetRewardForGachaBox(const GachaBox& row, int32_t pulls) {
    // The depth is not lowered when a box ends, only reset by a plain row, so an 11th row in
    // succession without one is refused.
    if (++_gachaBoxDepth > c_maxDepth || _nesting > c_maxNesting) {
        throw Exception("GachaBox depth limit exceeded, did you make circular reference? boxId: " + row.Id);
    }
    // Drawn for every kind of row, also those that have no use for them.
    const int32_t rarity = DrawRarity(row);
    const int32_t amount = DrawAmount(row);

    if (row.ItemType == ItemType::GachaBox) {
        ++_nesting;
        // The pull count is handed on to the inner box; the amount drawn above does not multiply
        // it.
        GenerateRewardsForGachaPull(row.ItemId, pulls);
        --_nesting;
        return;
    }
    // `DrawByWeight` skips blanks itself, so this test matters for a guaranteed row of kind
    // `None`.
    if (row.ItemType != ItemType::None) _items.Add(MakeItem(row, rarity, amount));
    _gachaBoxDepth = 0;
}

int32_t BoxOpener::DrawRarity(const GachaBox& row) {
    // A forced rarity takes nothing from the generator, so the later draws differ from those of an
    // unforced pull.
    if (_pull.RarityOverride > 0) return _pull.RarityOverride;
    const List<int32_t> rarities = row.GetItemRarity();
    if (rarities.front() == 0) throw Exception("Rarity override < 1, but no rarities set for GachaBox: " + row.Id);
    return _random.GetRandomElement(rarities);
}

int32_t BoxOpener::DrawAmount(const GachaBox& row) {
    // A minimum of 0 gives 1; a minimum of 5 without a maximum gives 5. Only a full range, such as
    // 2 to 4, uses the generator.
    if (row.AmountMin < 1) return 1;
    return row.AmountMax < 1 ? row.AmountMin : _random.GetRandomInRange(row.AmountMin, row.AmountMax);
}

OptionalText BoxOpener::DrawItemId(const GachaBox& row, int32_t rarity) {
    switch (row.ItemType) {
        case ItemType::Character:
        case ItemType::XpItem:
        case ItemType::Memory:
        case ItemType::EvolutionMaterial:
            // A named item skips the filters, the rarity lists and the draw.
            if (row.SpecificItem) return row.ItemId;
            return DrawMatchingId(row, rarity);
        case ItemType::Currency:
        case ItemType::Intel:
        case ItemType::PlayerXp:
        case ItemType::SoftSubscription: return row.ItemId;
        // A kind that this version does not know names nothing; collecting it is refused.
        default: return {};
    }
}

std::string BoxOpener::DrawMatchingId(const GachaBox& row, int32_t rarity) {
    const IContentManager& content = _context.ContentManager;
    List<std::string> ids;
    switch (row.ItemType) {
        case ItemType::Character:
            ids = GetMatchingCharacters(content, row, rarity, _cashier.GetAdditionalDiscardedCharacters(content));
            break;
        case ItemType::XpItem: ids = GetMatchingXpItems(content, row, rarity); break;
        case ItemType::Memory: ids = GetMatchingMemories(content, row, rarity); break;
        // `DrawItemId` calls this for four kinds only, so what is left here is an evolution
        // material.
        default: ids = GetMatchingEvolutionMaterials(content, row, rarity); break;
    }
    if (ids.empty()) {
        throw Exception(Format("No {0} of rarity {1} matches GachaBox: {2}", row.ItemType, rarity, row.Id));
    }
    return _random.GetRandomElement(ids);
}

Shared<RewardItem> BoxOpener::MakeItem(const GachaBox& row, int32_t rarity, int32_t amount) {
    const auto item = New<RewardItem>();
    item->RewardType = row.ItemType;
    // Must come before the models below, which are built from this id.
    item->RewardId = DrawItemId(row, rarity);
    item->RewardAmount = amount;
    item->CurrencySource = _pull.CurrencySource;

    switch (row.ItemType) {
        case ItemType::Character:
            item->CharacterItem = CreateRosterCharacter(_context, item->RewardId, 1, rarity);
            break;
        case ItemType::XpItem:
            item->XpItemItem = _context.ModelService.Create<XpItemModel>();
            item->XpItemItem->Id = item->RewardId;
            break;
        case ItemType::Memory:
            item->MemoryItem = _context.ModelService.Create<MemoryModel>();
            item->MemoryItem->Init(item->RewardId, 1, rarity, _context);
            break;
        case ItemType::EvolutionMaterial:
            item->EvolutionItem = _context.ModelService.Create<EvolutionMaterialModel>();
            item->EvolutionItem->Id = item->RewardId;
            item->EvolutionItem->Amount = amount;
            item->EvolutionItem->Rarity = rarity;
            break;
        // The other kinds need no model: id and amount say it all.
        default: break;
    }
    return item;
}

}  // namespace Velmora::Model
