#pragma once

#include "model/content/ProgressionTables.h"

// The answers to every question about the player's level track.

namespace Velmora::Model::PlayerLevelFeatures {

struct Unlock {
    int32_t Level;
    LevelupFeature Feature;
};

struct Grant {
    CurrencyType Currency;
    int32_t Amount;
};

/// The id of a level's row, as "PlayerLevel_07".
std::string GetId(int32_t level);
/// Empty for a level that the table lacks.
Shared<PlayerXP> GetLevelInfo(const IContentManager& content, int32_t level);
/// Negative on the last level. A level that the table lacks counts as its last row.
int32_t GetXpRequiredForLevelup(const IContentManager& content, int32_t currentLevel);
Optional<Grant> GetCurrencyRewards(const IContentManager& content, int32_t currentLevel);
Optional<Grant> GetCapIncrease(const IContentManager& content, int32_t currentLevel);

LevelupFeature GetLevelupFeaturesForLevel(const IContentManager& content, int32_t level);
/// 0 for a feature that no level unlocks.
int32_t GetLevelForLevelupFeature(const IContentManager& content, LevelupFeature feature);
/// From 1 to 5, or 0 before the first.
int32_t GetUnlockedDailyDungeonDifficulty(const IContentManager& content, int32_t level);

// These two sort the loaded table by experience, in place, as the service does; the others see that order afterwards.
bool HasUnlockedFeature(const IContentManager& content, LevelupFeature feature, int32_t level);
Optional<Unlock> GetNextLevelupFeature(const IContentManager& content, int32_t currentLevel);

/// Whether some rule keeps the feature from a player below its level: the features that the gates below are asked
/// about, so a new gate names its feature here too. Only these belong on the level track; the others are open from the
/// start, and a level that named one would announce what the player has had all along.
bool IsLockedUntilItsLevel(LevelupFeature feature);
/// Unlocked, or not on the level track at all.
bool IsFeatureAvailable(const IContentManager& content, LevelupFeature feature, int32_t level);
/// The text key of a refusal for want of a level, which screens tell apart from the others.
inline constexpr const char* FeatureLocked = "LOC_ERROR_FEATURE_LOCKED";
/// The gate of commands: refuses unless the feature is available.
std::optional<Refusal> FeatureRefusal(const IContentManager& content, LevelupFeature feature, int32_t level);
/// Throws the message of that refusal.
void RequireFeature(const IContentManager& content, LevelupFeature feature, int32_t level);

}  // namespace Velmora::Model::PlayerLevelFeatures
