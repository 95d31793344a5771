/*
 * Settles the opponents of one battle in advance, wave by wave. GenerateOpponents turns the set's
 * power range, the difficulty and a factor into one target power, then draws an alignment and a
 * character for each opponent. A temporary character is levelled up to that power, and its rarity
 * and level are stored beside the id. The draws come from a generator made from the mission's own
 * seed, so their order decides the result.
 */
#include "model/missions/solo/SoloClueMission.h"

#include "core/types/Describe.h"
#include "model/RandomModel.h"
#include "model/character/CharacterModel.h"
#include "model/content/CharacterTables.h"
#include "model/content/Config.h"
#include "model/content/MapTables.h"
#include "model/content/MissionTables.h"
#include "model/missions/MissionRules.h"
#include "model/missions/solo/SoloClueMissionSet.h"

namespace Velmora::Model {
namespace {

/// Where in the location's power range the opponents stand, in percent.
int32_t DrawPercentage(RandomModel& random, const Config& config, int32_t difficulty) {
    switch (difficulty) {
        case 1: return random.GetRandomInRange(config.EasyBattleMin, config.EasyBattleMax);
        case 2: return random.GetRandomInRange(config.MediumBattleMin, config.MediumBattleMax);
        case 3: return random.GetRandomInRange(config.HardBattleMin, config.HardBattleMax);
        // Any other difficulty makes no draw, so the draws that follow come one step earlier in
        // the sequence.
        default: return 1;
    }
}

/// A favoured alignment comes up half of the time.
int32_t DrawAlignment(RandomModel& random, int32_t favoured) {
    // Each alignment takes its weight off the roll, and the one that brings it below zero wins.
    // With 2 favoured the weights are 75, 150 and 75: a roll of 100 falls to 25 and then to -125,
    // which gives 2. With none favoured each weighs 100.
    int32_t roll = random.Next(300);
    for (const int32_t alignment : {1, 2, 3}) {
        roll -= favoured < 1 ? 100 : alignment == favoured ? 150 : 75;
        if (roll < 0) return alignment;
    }
    return 1;
}

std::string DrawCharacter(RandomModel& random, const List<Shared<Characters>>& pool, int32_t alignment) {
    const auto candidates = pool.Where([&](const auto& row) { return row->ClassId == alignment; });
    if (candidates.empty()) throw KeyNotFoundException(Format("There is no opponent of alignment {0}", alignment));
    return random.GetRandomElement(candidates)->Id;
}

/// Stops at the first level that reaches the power, or at the last level of the last rarity.
void LevelUpTo(FixedPoint power, CharacterModel& character, const IContentManager& content) {
    CharacterProgressionModel& progression = *character.Progression;
    for (;;) {
        // The stats must be brought up to date after each change of level or rarity, before the
        // power is measured.
        character.UpdateStats(content);
        if (character.GetPowerRating(content) >= power) return;
        if (!progression.IsAtMaxLevel(content)) {
            ++progression.Level;
        } else if (!progression.IsAtMaxRarity()) {
            ++progression.Rarity;
            // A new rarity starts again at level 1, so each rarity is climbed level by level until
            // the power is reached.
            progression.Level = 1;
        } else {
            return;
        }
    }
}

}  // namespace

DESCRIBE(SoloClueMission) {
    type.Base<Model>().FIELDS(Id, MapLocationId, ExpirationTime, Difficulty, RewardEntryId, Rewards, Cost, CostType,
                              RandomSeed, Completed, Opponents, OpponentRarities, OpponentLevels);
}

void SoloClueMission::GenerateOpponents(ModelCommandContext& context, const SoloClueMissionSet& set,
                                        const CashierModel& cashier, FixedPoint factor) {
    const IContentManager& content = context.ContentManager;
    const int32_t favoured = content.Table<MapLocationsList>().Get(set.MapLocationId)->AlignmentEmphasisCombat;
    // Id, RandomSeed, Difficulty and the set's location must be filled in before this method is
    // called.
    const GrindMissions& grind = *content.Table<GrindMissionsList>().Get(Id);
    const auto pool = GetRandomCharacterPool(content, cashier);

    RandomModel random(RandomSeed);
    const int32_t percentage = DrawPercentage(random, GetConfig(content), Difficulty);
    const FixedPoint lowest = set.PowerRange[0];
    // A range of 1000 to 2000 at 50 percent gives 1500, and a factor of 1.5 makes that 2250. The
    // factor comes last, so it can lift the power above the range.
    const FixedPoint power = ((set.PowerRange[1] - lowest) * percentage / 100 + lowest) * factor;

    Opponents.Clear();
    OpponentRarities.Clear();
    OpponentLevels.Clear();
    for (int wave = 0; wave < grind.Waves; ++wave) {
        auto& ids = Opponents.Add(wave, {});
        auto& rarities = OpponentRarities.Add(wave, {});
        auto& levels = OpponentLevels.Add(wave, {});
        for (int i = 0; i < grind.EnemiesPerWave; ++i) {
            const int32_t alignment = DrawAlignment(random, favoured);
            ids.Add(DrawCharacter(random, pool, alignment));
            // It is only measured, but the service spends four reference ids on it too.
            const auto standIn = CharacterModel::CreateForBattle(context, ids.back(), 1, 1);
            LevelUpTo(power, *standIn, content);
            // The three lists of a wave run in parallel: the same index gives one opponent's id,
            // rarity and level.
            rarities.Add(standIn->Progression->Rarity);
            levels.Add(standIn->Progression->Level);
        }
    }
}

}  // namespace Velmora::Model
