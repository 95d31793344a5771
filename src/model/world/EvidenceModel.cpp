/*
 * Scatters evidence over the open map locations until it matches the amount the cashier holds.
 * PlaceEvidences works out how many items are missing, and AddEvidence picks a location for each
 * and pulls its reward at once. Both work on the shared list of placed items, which also limits
 * how many a location can take.
 */
#include "model/world/EvidenceModel.h"

#include "core/types/Describe.h"
#include "model/content/Config.h"
#include "model/economy/CashierModel.h"
#include "model/world/LocationUnlock.h"

namespace Velmora::Model {

DESCRIBE(EvidenceItemModel) {
    type.Base<Model>().FIELDS(MapLocationId, RewardEntryId);
}

DESCRIBE(EvidenceModel) {
    type.Base<Model>().FIELDS(Random, EvidenceLocations, Evidences);
}

void EvidenceModel::Init(const ModelCommandContext& context) {
    // Restarts the stored generator from the command's time; the choice of locations draws on it.
    Random = RandomModel::FromTime(context.Time);
}

void EvidenceModel::PlaceEvidences(ModelCommandContext& context, CashierModel& cashier,
                                   const CaseContainerModel& cases) {
    const int32_t gap = cashier.GetCurrencyAmount(CurrencyType::Evidence, context.Time) - Evidences.Count();
    if (gap < 0) throw Exception("More evidences in locations than in cashier");
    // An odd remainder waits for a later call: a gap of 5 places 4 items, a gap of 1 places none.
    for (int i = 0; i < gap - gap % 2; ++i) AddEvidence(context, cashier, cases);
}

void EvidenceModel::AddEvidence(ModelCommandContext& context, CashierModel& cashier, const CaseContainerModel& cases) {
    const IContentManager& content = context.ContentManager;
    const int32_t limit = GetConfig(content).MaximumEvidencesPerLocation;
    const Evidence& reward = *content.Table<EvidenceList>().First();
    const auto candidates = content.Table<MapLocationsList>().Where([&](const auto& location) {
        const auto liesHere = [&](const auto& item) { return item->MapLocationId == location->Id; };
        // Depends on the order of the enum: only types declared before DailyDungeon qualify. The
        // count is made anew for every item, so one placed a moment ago already uses up room.
        return location->LocationType < MapLocationType::DailyDungeon && IsLocationOpen(*location, cases) &&
               Evidences.Count(liesHere) < limit;
    });
    // Returns before anything is created or pulled, so a full map leaves no reward entry without
    // an item.
    if (candidates.empty()) return;

    const auto item = context.ModelService.Create<EvidenceItemModel>();
    item->MapLocationId = Random.GetRandomElement(candidates)->Id;
    // The reward is fixed now but pulled as not yet available to the player.
    const GachaPull pull{.BoxId = reward.RewardBox,
                         .CurrencySource = CurrencySource::Evidence,
                         .RewardSource = RewardSource::Evidence,
                         .AmountOfPulls = reward.NumberofPulls,
                         .AvailableToPlayer = false};
    // The id is the item's only link to its reward in the ledger.
    item->RewardEntryId = cashier.PullGachabox(context, pull)->Id;
    Evidences.Add(item);
}

}  // namespace Velmora::Model
