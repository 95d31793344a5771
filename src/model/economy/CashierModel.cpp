/*
 * Keeps the player's currencies and the ledger of rewards. Reads of a currency look it up and fall
 * back to a default, while changes go through `Held` and, except for the debug setter, `Timed`,
 * and end by raising the change event. A reward is made by `PullGachabox`, which lets a
 * `BoxOpener` draw the items and then enters them in the ledger; it is given at once or later, and
 * can be cleared away after it is consumed. The generator and its stored states live here, so that
 * pulls continue from earlier ones.
 */
#include "model/economy/CashierModel.h"

#include "core/types/Describe.h"
#include "model/ModelExtensions.h"
#include "model/Time.h"
#include "model/content/Config.h"
#include "model/economy/BoxOpener.h"
#include "service/commands/Services.h"

namespace Velmora::Model {
namespace {

constexpr std::string_view c_untimedQuery = "Time is needed for querying rechargable currencies";

// Hands the currency back after the check, so that calls can be chained on it. A time of 0 counts
// as no time given, which is refused for rechargeable currencies only.
CurrencyModel& Timed(CurrencyModel& currency, int64_t now, std::string_view refusal) {
    if (currency.IsRechargable() && now == 0) throw Exception(std::string(refusal));
    return currency;
}

}  // namespace

// The events are not among the described fields.
DESCRIBE(CashierModel) {
    type.Base<Model>().FIELDS(Currencies, RewardEntries, RewardEntryCount, RandomModel, RandomStates,
                              PlayerCharacterId);
}

void CashierModel::Init(ModelCommandContext& context) {
    using enum CurrencyType;
    const Config& config = GetConfig(context.ContentManager);
    const std::pair<CurrencyType, int32_t> uncapped[] = {
        {Cash, config.StartCash},          {Diamonds, config.StartGold},      {GachaTokenA, config.StartGachaA},
        {GachaTokenB, config.StartGachaB}, {GachaTokenC, config.StartGachaC}, {GachaTokenD, config.StartGachaD},
    };
    for (const auto& [type, amount] : uncapped) {
        // These have no practical cap, and 0 stands for both their time and their recharge
        // interval.
        OpenCurrency(context, type, amount, std::numeric_limits<int32_t>::max(), 0, 0);
    }
    // The starting amount is also the cap, so this currency starts full. The next one has a cap of
    // its own and may start below it.
    OpenCurrency(context, Gas, config.StartGas, config.StartGas, context.Time, MinutesToMillis(config.MinutesToEnergy));
    OpenCurrency(context, Evidence, config.StartEvidences, config.MaximumEvidencesTotal, context.Time,
                 MinutesToMillis(config.MinutesToEvidence));
    // Only a starting point: a box pull sets the state anew before it draws.
    RandomModel = RandomModel::FromTime(context.Time);
}

void CashierModel::OpenCurrency(ModelCommandContext& context, CurrencyType type, int32_t amount, int32_t max,
                                int64_t now, int64_t millisToRecharge) {
    const auto currency = context.ModelService.Create<CurrencyModel>();
    currency->Init(type, max, now, millisToRecharge);
    // Follows `Init`, which sets the cap and the time that this addition works with. No change
    // event is raised for starting amounts.
    currency->Add(amount, CurrencySource::GameStart, false, false, now);
    Currencies.Add(currency);
}

ModelList CashierModel::GetModels() const {
    return {Currencies};
}

Shared<CurrencyModel> CashierModel::GetCurrencyModel(CurrencyType type) const {
    return Currencies.Find([type](const auto& currency) { return currency->Type == type; });
}

// The strict lookup, for callers that change a currency. A missing one throws here, where the
// reading methods return 0.
CurrencyModel& CashierModel::Held(CurrencyType type) const {
    const auto currency = GetCurrencyModel(type);
    if (!currency) throw KeyNotFoundException(Format("The wallet holds no currency {0}", type));
    return *currency;
}

int32_t CashierModel::GetCurrencyAmount(CurrencyType type, int64_t now) const {
    const auto currency = GetCurrencyModel(type);
    return currency ? Timed(*currency, now, c_untimedQuery).GetValue(now) : 0;
}

int32_t CashierModel::GetCurrencyMax(CurrencyType type) const {
    const auto currency = GetCurrencyModel(type);
    return currency ? currency->Max : 0;
}

int64_t CashierModel::GetRechargeTime(CurrencyType type) const {
    const auto currency = GetCurrencyModel(type);
    return currency ? currency->MillisToRecharge : 0;
}

int64_t CashierModel::GetTimeToNextRecharge(CurrencyType type, int64_t now) const {
    const auto currency = GetCurrencyModel(type);
    // A currency that is not held gives 0 even if its kind does not recharge; the refusal below
    // concerns held ones.
    if (!currency) return 0;
    if (!currency->IsRechargable()) throw Exception("Only rechargable currencies have recharge time");
    return currency->GetTimeToNextRecharge(now);
}

bool CashierModel::CanAfford(CurrencyType type, int32_t amount, int64_t now) const {
    // A price in `None` can be met whatever the amount. Any other currency that is not held
    // cannot, even for an amount of 0.
    return GetCurrencyModel(type) ? GetCurrencyAmount(type, now) >= amount : type == CurrencyType::None;
}

void CashierModel::Pay(CurrencyType type, int32_t amount, CurrencyTarget target, int64_t now) {
    // A free item is paid for without an event, and without a lookup that would throw.
    if (type == CurrencyType::None) return;
    Timed(Held(type), now, "Time is needed for paying with rechargable currencies").Subtract(amount, target, now);
    OnCurrencyChange.Raise(-amount, type);
}

void CashierModel::AddCurrency(CurrencyType type, int32_t amount, CurrencySource source, int64_t now) {
    if (type == CurrencyType::None) return;
    CurrencyModel& currency = Timed(Held(type), now, "Time is needed for adding rechargable currencies");
    currency.Add(amount, source, source == CurrencySource::ShopPurchase, false, now);
    OnCurrencyChange.Raise(amount, type);
}

void CashierModel::FillCurrency(CurrencyType type, CurrencySource source, int64_t now) {
    if (type == CurrencyType::None) return;
    CurrencyModel& currency = Timed(Held(type), now, "Time is needed for filling rechargable currencies");
    // Measured at `now`. With a cap of 10 and a value of 7, 3 is added and reported.
    const int32_t missing = currency.Max - currency.GetValue(now);
    currency.Add(missing, source, false, false, now);
    OnCurrencyChange.Raise(missing, type);
}

void CashierModel::SetCurrencyMax(CurrencyType type, int32_t max) {
    // Raises no event, and does nothing if the currency is not held.
    for (const auto& currency : Currencies) {
        if (currency->Type == type) currency->SetCapacity(max);
    }
}

void CashierModel::DebugSet(CurrencyType type, int64_t now, Optional<int32_t> amount) {
    CurrencyModel& currency = Held(type);
    // Worked out before the value changes, since the event needs the difference: from 30 to 100 it
    // reports 70.
    const int32_t change = amount.value_or(currency.Max) - currency.Value;
    if (amount) {
        currency.SetValue(*amount);
    } else {
        currency.Add(change, CurrencySource::Debug, false, false, now);
    }
    OnCurrencyChange.Raise(change, type);
}

Shared<RewardEntry> CashierModel::GetRewardEntryById(int64_t id) const {
    return RewardEntries.Find([id](const auto& entry) { return entry->Id == id; });
}

List<Shared<RewardEntry>> CashierModel::GetConsumedRewardEntries() const {
    return RewardEntries.Where([](const auto& entry) { return entry->IsConsumed(); });
}

List<Shared<RewardEntry>> CashierModel::GetUnconsumedRewardEntries() const {
    // A reward that is prepared but not yet given is left out, although it is not consumed either.
    return RewardEntries.Where([](const auto& entry) { return entry->AvailableToPlayer && !entry->IsConsumed(); });
}

Shared<RewardEntry> CashierModel::AddRewardEntry(Shared<RewardEntry> entry) {
    // Replaces any id that the entry had. The first entry gets 0. The id is set before the events,
    // so listeners can already use it.
    entry->Id = RewardEntryCount++;
    RewardEntries.Add(entry);
    OnRewardAdded.Raise(entry);
    // For a prepared reward this event waits until `GiveRewardEntryToPlayer`.
    if (entry->AvailableToPlayer) OnRewardGiven.Raise(entry);
    return entry;
}

Shared<RewardEntry> CashierModel::GiveRewardEntryToPlayer(int64_t id, const ModelCommandContext& context) {
    const auto entry = GetRewardEntryById(id);
    if (!entry) throw KeyNotFoundException(Format("There is no reward entry {0} to give", id));
    // Flag and time are set before the event, so listeners see the entry as given.
    entry->AvailableToPlayer = true;
    entry->RewardGivenTime = context.Time;
    OnRewardGiven.Raise(entry);
    return entry;
}

void CashierModel::RewardEntryConsumed(const Shared<RewardEntry>& entry) {
    // Only tells the listeners; it neither marks the entry as consumed nor removes it.
    OnRewardConsumed.Raise(entry);
}

void CashierModel::RemoveRewardEntries(const List<int64_t>& ids) {
    // Ids that are unknown or belong to unconsumed entries are passed over without an error.
    RewardEntries.RemoveAll([&](const auto& entry) { return ids.Contains(entry->Id) && entry->IsConsumed(); });
}

void CashierModel::CancelUngivenReward(int64_t id) {
    const auto entry = GetRewardEntryById(id);
    // Once the reward is given, this does nothing, so a late cancellation cannot take it from the
    // player.
    if (entry && !entry->AvailableToPlayer) RewardEntries.Remove(entry);
}

void CashierModel::ForceRemoveReward(int64_t id) {
    // Unlike the two removals above, this one does not ask whether the entry was given or
    // consumed.
    RewardEntries.Remove(GetRewardEntryById(id));
}

void CashierModel::ClearOldConsumedRewardEntries(ModelCommandContext& context) {
    const int32_t kept = GetConfig(context.ContentManager).MaxNumberOfConsumedRewardsToKeep;
    // Here 0 switches the clearing off; it does not mean that no entry is kept.
    if (kept == 0) {
        context.LumoContext().LoggingService().Warn(
            [] { return "MaxNumberOfConsumedRewardsToKeep is 0 in KEP, consumed rewards won't be cleared"; });
        return;
    }
    auto consumed = GetConsumedRewardEntries();
    ModelExtensions::StableSort(
        consumed, [](const auto& a, const auto& b) { return a->RewardConsumeTime - b->RewardConsumeTime; });
    List<int64_t> surplus;
    // With no more consumed entries than the limit, the loop does not run and nothing is removed.
    for (int i = kept; i < consumed.Count(); ++i) surplus.Add(consumed[i]->Id);
    RemoveRewardEntries(surplus);
}

Shared<RewardEntry> CashierModel::PullGachabox(ModelCommandContext& context, const GachaPull& pull) {
    const auto entry = New<RewardEntry>();
    entry->RewardSource = pull.RewardSource;
    entry->RewardCreationTime = context.Time;
    // The items are drawn before the entry joins the ledger: a box that throws leaves no entry
    // behind, and listeners find the items in place.
    entry->RewardItems = BoxOpener(*this, context, pull).Open();
    entry->AvailableToPlayer = pull.AvailableToPlayer;
    if (pull.AvailableToPlayer) entry->RewardGivenTime = context.Time;
    return AddRewardEntry(entry);
}

OrderedMap<std::string, float> CashierModel::GetChancesForGachaPull(const std::string& boxId,
                                                                    const IContentManager& content,
                                                                    int32_t amountOfPulls) {
    const auto rows = RowsOfBox(content, boxId);
    OrderedMap<std::string, float> chances;
    int32_t totalWeight = 0;
    // Goes last to first, as `BoxOpener` does with guaranteed rows. The total must be complete
    // before any share is worked out.
    for (int i = rows.Count() - 1; i >= 0; --i) {
        if (rows[i]->Weight == 0) chances.Set(rows[i]->Id, 1);
        totalWeight += rows[i]->Weight;
    }
    // So far the map holds guaranteed rows only, so if it is not empty, one pull is used up.
    const int32_t draws = chances.empty() ? amountOfPulls : amountOfPulls - 1;
    for (const auto& row : rows) {
        if (draws > 0 && row->Weight != 0) {
            // The share in a single draw, which does not grow with the number of pulls or heed
            // `MaxPulls`. With weights 0, 1 and 3 and two pulls, the result is 1, 0.25 and 0.75;
            // with one pull, only the guaranteed row is listed.
            chances.Set(row->Id, static_cast<float>(row->Weight) / static_cast<float>(totalWeight));
        }
    }
    if (chances.empty()) throw Exception("Gacah did not give anything");
    return chances;
}

List<std::string> CashierModel::GetAdditionalDiscardedCharacters(const IContentManager& content) const {
    // Until a character is chosen, none is held back.
    if (PlayerCharacterId.empty()) return {};
    // With A and B to choose from and A chosen, B is discarded. This affects random draws only: a
    // row that names its character does not come here.
    return GetConfig(content).GetPlayerCharacters().Where(
        [this](const std::string& id) { return PlayerCharacterId != id; });
}

}  // namespace Velmora::Model
