/*
 * Keeps a character's level, rarity and experience within the level, and moves them along the
 * curve table. The table has a row for each pair of level and rarity, and a negative requirement
 * marks the level at which growth ends.
 */
#include "model/character/CharacterProgressionModel.h"

#include "core/types/Describe.h"
#include "model/content/CharacterTables.h"

namespace Velmora::Model {

DESCRIBE(CharacterProgressionModel) {
    type.Base<Model>().FIELDS(CurrentLevelXP, Rarity, Level);
}

void CharacterProgressionModel::Init(int32_t level, int32_t rarity) {
    CurrentLevelXP = 0;
    Rarity = rarity;
    Level = level;
}

const CharacterCurve& CharacterProgressionModel::GetCurve(int32_t level, int32_t rarity,
                                                          const IContentManager& content) {
    return *content.Table<CharacterCurveList>().Get(
        [&](const auto& row) { return row->Level == level && row->Rarity == rarity; }, "level {0}, rarity {1}", level,
        rarity);
}

int32_t CharacterProgressionModel::XpRequiredForLevel(int32_t level, int32_t rarity, const IContentManager& content) {
    return GetCurve(level, rarity, content).XPReq;
}

int32_t CharacterProgressionModel::AddXp(int32_t amount, const IContentManager& content) {
    // At the last level the requirement is negative, and the experience offered is not stored.
    int32_t required = XpRequiredForLevel(content);
    if (required < 0) return 0;

    // Nothing is stored until each level reached has shown its row: without one, no stats could be built again.
    int32_t xp = CurrentLevelXP + amount;
    int32_t gained = 0;
    // One call can pass several levels. With 80 held, 150 added and requirements of 100 and 120,
    // 230 drops to 130 and then to 10, for two levels gained.
    while (required >= 0 && xp >= required) {
        xp -= required;
        ++gained;
        required = XpRequiredForLevel(Level + gained, Rarity, content);
    }
    CurrentLevelXP = xp;
    Level += gained;
    return gained;
}

int32_t CharacterProgressionModel::XpToMaxLevel(const IContentManager& content) const {
    // Starts below zero to credit what is already held: with 30 held and 100 and 120 still
    // required, 190 remain. Experience left over at the last level would make the sum negative,
    // hence the limit at 0.
    int32_t xp = -CurrentLevelXP;
    for (int32_t level = Level;; ++level) {
        const int32_t required = XpRequiredForLevel(level, Rarity, content);
        if (required < 0) return std::max(xp, 0);
        xp += required;
    }
}

int32_t CharacterProgressionModel::GetMaxLevel(const IContentManager& content) const {
    // Stays 0 if the table has no row for this rarity.
    int32_t highest = 0;
    for (const auto& row : content.Table<CharacterCurveList>()) {
        if (row->Rarity == Rarity) highest = std::max(highest, row->Level);
    }
    return highest;
}

}  // namespace Velmora::Model
