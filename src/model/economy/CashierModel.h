#pragma once

#include "model/RandomModel.h"
#include "model/Sdk.h"
#include "model/economy/CurrencyModel.h"
#include "model/economy/RewardEntry.h"

namespace Velmora::Model {

/// The text key of a command's refusal for want of money, which screens tell apart from the others.
inline constexpr const char* NotEnoughCurrency = "LOC_ERROR_NOT_ENOUGH_CURRENCY";

/// How to pull a reward box, written as `{.BoxId = row->RewardBox, .CurrencySource = ..., .RewardSource = ...}`.
struct GachaPull {
    std::string BoxId;
    enum CurrencySource CurrencySource = CurrencySource::None;
    enum RewardSource RewardSource = RewardSource::None;
    int32_t AmountOfPulls = 1;
    /// Above 0, the rarity of every item.
    int32_t RarityOverride = 0;
    /// False prepares a reward that is given later.
    bool AvailableToPlayer = true;
    /// Other than 0, the generator state to pull from; the box's own sequence then stays where it is.
    int32_t RandomState = 0;
};

/// The player's wallet and reward ledger: the only way in which the rules pay or grant anything.
///
/// A rechargeable currency needs the time `now`; for the others it may be 0.
class CashierModel : public Model, public IAnalyzable {
public:
    List<Shared<CurrencyModel>> Currencies;
    List<Shared<RewardEntry>> RewardEntries;
    /// The id of the next entry. Ids are never reused.
    int64_t RewardEntryCount = 0;
    class RandomModel RandomModel;
    /// Where the generator stood after the last pull, for each box, pull count and rarity override.
    OrderedMap<std::string, int32_t> RandomStates;
    OptionalText PlayerCharacterId;

    Event<Shared<RewardEntry>> OnRewardAdded;
    Event<Shared<RewardEntry>> OnRewardGiven;
    Event<Shared<RewardEntry>> OnRewardConsumed;
    /// With the amount asked for, which is negative for a payment, whatever the cap let through.
    Event<int32_t, CurrencyType> OnCurrencyChange;

    void Init(ModelCommandContext& context);
    ModelList GetModels() const override;

    // The wallet. A currency that it does not hold reads as 0.

    Shared<CurrencyModel> GetCurrencyModel(CurrencyType type) const;
    int32_t GetCurrencyAmount(CurrencyType type, int64_t now) const;
    int32_t GetCurrencyMax(CurrencyType type) const;
    int64_t GetRechargeTime(CurrencyType type) const;
    int64_t GetTimeToNextRecharge(CurrencyType type, int64_t now) const;
    bool CanAfford(CurrencyType type, int32_t amount, int64_t now) const;

    /// Does not check the funds: ask `CanAfford` first.
    void Pay(CurrencyType type, int32_t amount, CurrencyTarget target, int64_t now);
    /// Only a shop purchase may pass the cap.
    void AddCurrency(CurrencyType type, int32_t amount, CurrencySource source, int64_t now);
    void FillCurrency(CurrencyType type, CurrencySource source, int64_t now);
    void SetCurrencyMax(CurrencyType type, int32_t max);
    /// Without an amount, fills the currency.
    void DebugSet(CurrencyType type, int64_t now, Optional<int32_t> amount = {});

    // The ledger.

    /// Empty when there is no such entry.
    Shared<RewardEntry> GetRewardEntryById(int64_t id) const;
    List<Shared<RewardEntry>> GetConsumedRewardEntries() const;
    /// Those that wait for the player to collect them.
    List<Shared<RewardEntry>> GetUnconsumedRewardEntries() const;

    Shared<RewardEntry> AddRewardEntry(Shared<RewardEntry> entry);
    Shared<RewardEntry> GiveRewardEntryToPlayer(int64_t id, const ModelCommandContext& context);
    void RewardEntryConsumed(const Shared<RewardEntry>& entry);
    /// Removes only those that are consumed.
    void RemoveRewardEntries(const List<int64_t>& ids);
    void CancelUngivenReward(int64_t id);
    void ForceRemoveReward(int64_t id);
    /// Keeps as many as the settings say, and of those the ones consumed first.
    void ClearOldConsumedRewardEntries(ModelCommandContext& context);

    // Reward boxes.

    /// Draws the items and enters them in the ledger.
    Shared<RewardEntry> PullGachabox(ModelCommandContext& context, const GachaPull& pull);
    /// The chance of each row of a box, by row id, for display.
    static OrderedMap<std::string, float> GetChancesForGachaPull(const std::string& boxId,
                                                                 const IContentManager& content,
                                                                 int32_t amountOfPulls = 1);
    /// The player characters that the player did not choose, which appear nowhere at random.
    List<std::string> GetAdditionalDiscardedCharacters(const IContentManager& content) const;

    Shared<IEmitsRecords> GetAnalyticsView() override;
    static void Describe(TypeBuilder<CashierModel>& type);

private:
    void OpenCurrency(ModelCommandContext& context, CurrencyType type, int32_t amount, int32_t max, int64_t now,
                      int64_t millisToRecharge);
    CurrencyModel& Held(CurrencyType type) const;
};

}  // namespace Velmora::Model
