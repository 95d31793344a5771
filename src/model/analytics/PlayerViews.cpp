/*
 * Reports the root, the player, settings, currencies, rewards, shop items, locations and evidence
 * to analytics. As in the other views, constructors pair keys with readers and the base class runs
 * them when it makes a report, while the GetAnalyticsView methods at the end connect models to
 * views. Collections go into snapshots as texts with a semicolon after each entry. GetRewardRefId
 * has external linkage because the mission views use it too, with another placeholder for a reward
 * that carries no model.
 */
#include "model/VelmoraModel.h"
#include "model/analytics/ModelView.h"
#include "model/analytics/RewardLists.h"
#include "model/character/CharacterModel.h"
#include "model/character/EvolutionMaterialModel.h"
#include "model/character/XpItemModel.h"
#include "model/character/memories/MemoryModel.h"
#include "model/combat/CombatModel.h"
#include "model/economy/CashierModel.h"
#include "model/economy/CurrencyModel.h"
#include "model/economy/RewardEntry.h"
#include "model/player/BlackboardModel.h"
#include "model/player/PlayerModel.h"
#include "model/player/SettingsModel.h"
#include "model/shop/ShopModel.h"
#include "model/world/EvidenceModel.h"
#include "model/world/LocationModel.h"

namespace Velmora::Model {
namespace {

// The root speaks only for its battle, hence the prefix: the sole key is CombatModel_RefId.
// Starting a battle changes it from null to an id, and clearing Combat changes it back.
struct VelmoraModelAnalytics : ModelView<VelmoraModel> {
    explicit VelmoraModelAnalytics(VelmoraModel& model) : ModelView(model, "CombatModel") {
        Field("RefId",
              [](const VelmoraModel& m) { return m.Combat ? OptionalText(ToText(m.Combat->RefId)) : OptionalText(); });
    }
};

struct BlackboardModelAnalytics : ModelView<BlackboardModel> {
    explicit BlackboardModelAnalytics(BlackboardModel& model) : ModelView(model, "Blackboard") {
        // Joins key and value with the same semicolon that ListOf puts after an entry. Values a =
        // 1 and b = 2 give "a;1;b;2;", to be read two parts at a time.
        const auto entry = [](const auto& pair) { return Format("{0};{1}", pair.first, pair.second); };
        Snapshot("LongValues", [entry](const BlackboardModel& m) { return ListOf(m.LongValues, entry); });
        Snapshot("FixedPointValues", [entry](const BlackboardModel& m) { return ListOf(m.FixedPointValues, entry); });
        Snapshot("StringValues", [entry](const BlackboardModel& m) { return ListOf(m.StringValues, entry); });
    }
};

struct PlayerModelAnalytics : ModelView<PlayerModel> {
    explicit PlayerModelAnalytics(PlayerModel& model) : ModelView(model, "Player") {
        Field("Name", &PlayerModel::Name);
        Counter("Xp", &PlayerModel::CurrentLevelXP);
        Counter("Level", &PlayerModel::Level);
        Field("GuildId", &PlayerModel::GuildId);
        Field("CharacterId", &PlayerModel::PlayerCharacterId);
    }
};

struct SettingsModelAnalytics : ModelView<SettingsModel> {
    explicit SettingsModelAnalytics(SettingsModel& model) : ModelView(model, "Settings") {
        Field("CurrentLanguage", &SettingsModel::CurrentLanguage);
        Field("Effects", &SettingsModel::Effects);
        Field("Music", &SettingsModel::Music);
    }
};

struct CashierModelAnalytics : ModelView<CashierModel> {
    explicit CashierModelAnalytics(CashierModel& model) : ModelView(model, "Cashier") {
        // Currencies are listed by reference id, but reward entries by their own Id.
        Snapshot("Currency_RefIds", RefIds(&CashierModel::Currencies));
        Snapshot("RewardEntry_Ids", [](const CashierModel& m) { return ListOf(m.RewardEntries, &RewardEntry::Id); });
        // The lists above are told in snapshots only, so between full reports this count is what
        // can show that the reward entries have changed.
        Field("RewardEntryCount", &CashierModel::RewardEntryCount);
    }
};

struct CurrencyModelAnalytics : ModelView<CurrencyModel> {
    explicit CurrencyModelAnalytics(CurrencyModel& model) : ModelView(model, "Currency") {
        // A currency is recognised by its type, which follows any change of its value, rather than
        // by a reference id.
        Identity("Type", &CurrencyModel::Type);
        Counter("Value", &CurrencyModel::Value);
        // The wallet keeps no count of bought units, so the key that the service knows always tells none.
        Counter("Value_Bought", [](const CurrencyModel&) { return int32_t{0}; });
        // A snapshot tells the fixed-point value, while a change is compared and told as a float.
        Field("Multiplier", &CurrencyModel::AddMultiplier,
              [](const CurrencyModel& m) { return m.AddMultiplier.ToFloat(); });
    }
};

struct RewardEntryModelAnalytics : ModelView<RewardEntry> {
    explicit RewardEntryModelAnalytics(RewardEntry& model) : ModelView(model, "RewardEntry") {
        // An entry without a reward list gives an empty text, the same as one whose list is empty.
        // The five texts below walk the same list, so the third part of each belongs to the same
        // reward.
        const auto items = [](auto value) {
            return [value](const RewardEntry& m) { return m.RewardItems ? ListOf(*m.RewardItems, value) : ""; };
        };
        Identity("Id", &RewardEntry::Id);
        // An empty placeholder is enough here, since these texts are not trimmed. Rewards with the
        // models 12, none and 15 give "12;;15;", and the gap keeps the later parts in step with
        // the other lists.
        Snapshot("RewardItems_RewardRefId", items([](const RewardItem& item) { return GetRewardRefId(item, ""); }));
        Snapshot("RewardItems_RewardType", items(&RewardItem::RewardType));
        Snapshot("RewardItems_RewardId", items(&RewardItem::RewardId));
        Snapshot("RewardItems_RewardAmount", items(&RewardItem::RewardAmount));
        Snapshot("RewardItems_CurrencySource", items(&RewardItem::CurrencySource));
        Field("IsShownToPlayer", &RewardEntry::IsShownToPlayer);
        Field("AvailableToPlayer", &RewardEntry::AvailableToPlayer);
        Field("IsConsumed", &RewardEntry::IsConsumed);
        Field("RewardCreationTime", &RewardEntry::RewardCreationTime);
        Field("RewardConsumeTime", &RewardEntry::RewardConsumeTime);
        Field("RewardSource", &RewardEntry::RewardSource);
    }
};

struct ShopItemModelAnalytics : ModelView<ShopItemModel> {
    explicit ShopItemModelAnalytics(ShopItemModel& model) : ModelView(model, "ShopItem") {
        // A full report begins with RefId and Id; a change report ends with Id and then RefId.
        RefIdAndId();
        Counter("TimesBought", &ShopItemModel::TimesBought);
        Field("Available", &ShopItemModel::Available);
    }
};

struct LocationModelAnalytics : ModelView<LocationModel> {
    explicit LocationModelAnalytics(LocationModel& model) : ModelView(model, "Location") {
        Identity("RefId", &LocationModel::RefId);
        Field("CurrentLocationId", &LocationModel::CurrentLocationId);
        // Walks the map's values and leaves out its keys. Someone entering or leaving appears in
        // the next full report, not as a change.
        Snapshot("Character_PlayerIds", [](const LocationModel& m) {
            return ListOf(m.Characters.Values(), &LocationModel::PlayerInfo::PlayerId);
        });
    }
};

struct EvidenceModelAnalytics : ModelView<EvidenceModel> {
    // The prefix includes the word Model here, so the keys read EvidenceModel_RefId and
    // EvidenceModel_EvidenceItem_RefIds. The single items below use the shorter EvidenceItem.
    explicit EvidenceModelAnalytics(EvidenceModel& model) : ModelView(model, "EvidenceModel") {
        Identity("RefId", &EvidenceModel::RefId);
        Snapshot("EvidenceItem_RefIds", RefIds(&EvidenceModel::Evidences));
    }
};

struct EvidenceItemModelAnalytics : ModelView<EvidenceItemModel> {
    explicit EvidenceItemModelAnalytics(EvidenceItemModel& model) : ModelView(model, "EvidenceItem") {
        Identity("RefId", &EvidenceItemModel::RefId);
        Field("MapLocationId", &EvidenceItemModel::MapLocationId);
        Field("RewardEntryId", &EvidenceItemModel::RewardEntryId);
    }
};

}  // namespace

// Finds the model that a reward brings along and returns its reference id as text. A Memory reward
// whose MemoryItem has RefId 42 gives "42". Rewards of other types, and those whose model is not
// set, give the caller's placeholder.
std::string GetRewardRefId(const RewardItem& item, std::string_view none) {
    Shared<Model> carried;
    // A reward has one type, so at most one of these tests holds and their order does not matter.
    // A new reward type that carries a model needs a line here, or its rewards will be told by the
    // placeholder.
    if (item.RewardType == ItemType::Character) carried = item.CharacterItem;
    if (item.RewardType == ItemType::XpItem) carried = item.XpItemItem;
    if (item.RewardType == ItemType::Memory) carried = item.MemoryItem;
    if (item.RewardType == ItemType::EvolutionMaterial) carried = item.EvolutionItem;
    return carried ? ToText(carried->RefId) : std::string(none);
}

// The root has its view whether or not a battle runs; the key's reader handles the missing battle.
Shared<IEmitsRecords> VelmoraModel::GetAnalyticsView() {
    return New<VelmoraModelAnalytics>(*this);
}

Shared<IEmitsRecords> BlackboardModel::GetAnalyticsView() {
    return New<BlackboardModelAnalytics>(*this);
}

Shared<IEmitsRecords> PlayerModel::GetAnalyticsView() {
    return New<PlayerModelAnalytics>(*this);
}

Shared<IEmitsRecords> SettingsModel::GetAnalyticsView() {
    return New<SettingsModelAnalytics>(*this);
}

Shared<IEmitsRecords> CashierModel::GetAnalyticsView() {
    return New<CashierModelAnalytics>(*this);
}

Shared<IEmitsRecords> CurrencyModel::GetAnalyticsView() {
    return New<CurrencyModelAnalytics>(*this);
}

// The view follows this one entry. The cashier's view lists the same entries by Id, and that Id
// links the two reports.
Shared<IEmitsRecords> RewardEntry::GetAnalyticsView() {
    return New<RewardEntryModelAnalytics>(*this);
}

Shared<IEmitsRecords> ShopItemModel::GetAnalyticsView() {
    return New<ShopItemModelAnalytics>(*this);
}

Shared<IEmitsRecords> LocationModel::GetAnalyticsView() {
    return New<LocationModelAnalytics>(*this);
}

Shared<IEmitsRecords> EvidenceModel::GetAnalyticsView() {
    return New<EvidenceModelAnalytics>(*this);
}

Shared<IEmitsRecords> EvidenceItemModel::GetAnalyticsView() {
    return New<EvidenceItemModelAnalytics>(*this);
}

}  // namespace Velmora::Model
