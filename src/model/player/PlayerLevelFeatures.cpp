/*
 * Answers questions about the level track by finding rows of the experience table, either by id or
 * by position. Questions about what a level has reached count the rows in front of the next
 * level's row, so they depend on the order of the table. HasUnlockedFeature and
 * GetNextLevelupFeature sort it first, while GetUnlockedDailyDungeonDifficulty takes it as it
 * stands. The gates build on each other: RequireFeature throws what FeatureRefusal returns, and
 * that asks IsFeatureAvailable.
 */
#include "model/player/PlayerLevelFeatures.h"

#include "model/ModelExtensions.h"

namespace Velmora::Model::PlayerLevelFeatures {
namespace {

// A negative requirement marks the last level and goes to the end: 100, -1, 50 becomes 50, 100,
// -1. By the subtraction both values are at least 0, so it cannot overflow.
int ComparePlayerXp(const Shared<PlayerXP>& x, const Shared<PlayerXP>& y) {
    if (x->XPRequired < 0) return 1;
    if (y->XPRequired < 0) return -1;
    return x->XPRequired - y->XPRequired;
}

const PlayerXPList& SortByXp(const IContentManager& content) {
    PlayerXPList& track = *content.GetContent<PlayerXPList>(PlayerXPList::Path());
    ModelExtensions::StableSort(track, ComparePlayerXp);
    return track;
}

/// How many rows stand before that of the next level.
int RowsReached(const PlayerXPList& track, int32_t level) {
    // The index of the next level's row equals the number of rows reached. With levels 1 to 10 in
    // order, level 3 looks for PlayerLevel_04, finds it at index 3, and has reached rows 0 to 2.
    const std::string next = GetId(level + 1);
    const int position = track.FindIndex([&](const auto& row) { return row->Id == next; });
    // A level whose successor has no row counts as having reached the whole track, as the last
    // level must.
    return position >= 0 ? position : track.Count();
}

}  // namespace

std::string GetId(int32_t level) {
    return Format("PlayerLevel_{0,2:D2}", level);
}

Shared<PlayerXP> GetLevelInfo(const IContentManager& content, int32_t level) {
    return content.Table<PlayerXPList>().Find(GetId(level));
}

int32_t GetXpRequiredForLevelup(const IContentManager& content, int32_t currentLevel) {
    if (const auto row = GetLevelInfo(content, currentLevel)) return row->XPRequired;
    const auto& track = content.Table<PlayerXPList>();
    // The last row by position, not by level number, so the answer depends on the current order of
    // the table.
    return track.At(track.Count() - 1)->XPRequired;
}

Optional<Grant> GetCurrencyRewards(const IContentManager& content, int32_t currentLevel) {
    const auto row = GetLevelInfo(content, currentLevel);
    // The reward stands on the row of the level passed in, not on the next one. Without a currency
    // the amount is ignored.
    if (!row || row->CurrencyGiven == CurrencyType::None) return {};
    return Grant{row->CurrencyGiven, row->RewardAmountGiven};
}

Optional<Grant> GetCapIncrease(const IContentManager& content, int32_t currentLevel) {
    const auto row = GetLevelInfo(content, currentLevel);
    if (!row || row->CapTypeIncreased == CurrencyType::None) return {};
    return Grant{row->CapTypeIncreased, row->CapValueIncrease};
}

LevelupFeature GetLevelupFeaturesForLevel(const IContentManager& content, int32_t level) {
    const auto row = GetLevelInfo(content, level);
    return row ? row->FeatureUnlocked : LevelupFeature::None;
}

int32_t GetLevelForLevelupFeature(const IContentManager& content, LevelupFeature feature) {
    // Takes the first match in the table's current order if several rows name the feature.
    const auto first =
        content.Table<PlayerXPList>().Find([=](const auto& row) { return row->FeatureUnlocked == feature; });
    return first ? first->Level : 0;
}

int32_t GetUnlockedDailyDungeonDifficulty(const IContentManager& content, int32_t level) {
    const auto& track = content.Table<PlayerXPList>();
    // Walks back from the last row reached, so the latest difficulty wins over earlier ones.
    for (int i = RowsReached(track, level) - 1; i >= 0; --i) {
        const LevelupFeature feature = track[i]->FeatureUnlocked;
        if (feature >= LevelupFeature::DailyDungeon1 && feature <= LevelupFeature::DailyDungeon5) {
            // Relies on the five enumerators having consecutive values: DailyDungeon3 lies 2 above
            // DailyDungeon1 and gives 3.
            return static_cast<int32_t>(feature) - static_cast<int32_t>(LevelupFeature::DailyDungeon1) + 1;
        }
    }
    return 0;
}

bool HasUnlockedFeature(const IContentManager& content, LevelupFeature feature, int32_t level) {
    const auto& track = SortByXp(content);
    const int position = track.FindIndex([=](const auto& row) { return row->FeatureUnlocked == feature; });
    // A feature at index 4 needs five rows reached: 4 < 4 fails, 4 < 5 holds.
    return position >= 0 && position < RowsReached(track, level);
}

Optional<Unlock> GetNextLevelupFeature(const IContentManager& content, int32_t currentLevel) {
    const auto& track = SortByXp(content);
    // Starts at the first row not yet reached. On the last level that is the end of the track, so
    // the result is empty.
    for (int i = RowsReached(track, currentLevel); i < track.Count(); ++i) {
        if (track[i]->FeatureUnlocked != LevelupFeature::None) {
            return Unlock{track[i]->Level, track[i]->FeatureUnlocked};
        }
    }
    return {};
}

// A fixed list apart from the table: IsFeatureAvailable goes by the rows alone and does not read
// it.
bool IsLockedUntilItsLevel(LevelupFeature feature) {
    switch (feature) {
        case LevelupFeature::TimedMissions:
        case LevelupFeature::Guilds:
        case LevelupFeature::EscalationsHighValueTarget:
        case LevelupFeature::EscalationsUnderFire:
        case LevelupFeature::CharacterTeams:
        case LevelupFeature::DailyDungeon1:
        case LevelupFeature::DailyDungeon2:
        case LevelupFeature::DailyDungeon3:
        case LevelupFeature::DailyDungeon4:
        case LevelupFeature::DailyDungeon5:
        case LevelupFeature::BattleSpeed: return true;
        default: return false;
    }
}

bool IsFeatureAvailable(const IContentManager& content, LevelupFeature feature, int32_t level) {
    // Level 0 means that no row names the feature. The table is sorted only when the first test
    // fails.
    return GetLevelForLevelupFeature(content, feature) == 0 || HasUnlockedFeature(content, feature, level);
}

std::optional<Refusal> FeatureRefusal(const IContentManager& content, LevelupFeature feature, int32_t level) {
    if (IsFeatureAvailable(content, feature, level)) return std::nullopt;
    return Refuse(FeatureLocked, "Feature {0} not unlocked", feature);
}

void RequireFeature(const IContentManager& content, LevelupFeature feature, int32_t level) {
    if (const auto refusal = FeatureRefusal(content, feature, level)) refusal->Throw();
}

}  // namespace Velmora::Model::PlayerLevelFeatures
