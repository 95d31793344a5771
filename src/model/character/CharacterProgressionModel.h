#pragma once

#include "model/Sdk.h"

namespace Velmora::Model {

struct CharacterCurve;

/// A character's rarity, level and experience.
class CharacterProgressionModel : public Model {
public:
    static constexpr int32_t MaxRarity = 5;

    /// Gathered towards the next level.
    int32_t CurrentLevelXP = 0;
    int32_t Rarity = 0;
    int32_t Level = 0;

    void Init(int32_t level, int32_t rarity);

    static const CharacterCurve& GetCurve(int32_t level, int32_t rarity, const IContentManager& content);

    /// The experience needed to leave a level; negative at the maximum level.
    static int32_t XpRequiredForLevel(int32_t level, int32_t rarity, const IContentManager& content);
    int32_t XpRequiredForLevel(const IContentManager& content) const {
        return XpRequiredForLevel(Level, Rarity, content);
    }

    /// Returns the levels gained. Nothing is added at the maximum level, but what is left on reaching it stays.
    int32_t AddXp(int32_t amount, const IContentManager& content);

    bool IsAtMaxLevel(const IContentManager& content) const { return XpRequiredForLevel(content) < 0; }
    /// The experience still needed to reach the maximum level: 0 there.
    int32_t XpToMaxLevel(const IContentManager& content) const;
    int32_t GetMaxLevel(const IContentManager& content) const;
    bool IsAtMaxRarity() const { return Rarity == MaxRarity; }

    /// Raises the rarity and keeps the level.
    void PromoteCharacter() { Init(Level, Rarity + 1); }

    static void Describe(TypeBuilder<CharacterProgressionModel>& type);
};

}  // namespace Velmora::Model
