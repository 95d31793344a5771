/*
 * Builds the missions of the present week day, charges for starting one and pays out a victory. A
 * check compares the week day with the stored one and, when it has changed, replaces the missions
 * with freshly drawn ones; paying and completing then look a mission up by its reference id. A
 * rebuild drops the old missions, so a battle can outlast its mission, and completing a combat
 * allows for that. Enemy draws and the rarity of the reward use one stored random state. Enemies
 * and materials are worked out in locals first, so content that fails there leaves the model
 * untouched.
 */
#include "model/missions/dungeons/DailyDungeonModel.h"

#include <chrono>
#include <numeric>

#include "core/text/Strings.h"
#include "core/types/Describe.h"
#include "model/content/CharacterTables.h"
#include "model/content/Config.h"
#include "model/content/GachaTables.h"
#include "model/content/MapTables.h"
#include "model/content/MissionTables.h"
#include "model/economy/CashierModel.h"
#include "model/missions/MissionRules.h"
#include "model/player/PlayerLevelFeatures.h"

namespace Velmora::Model {
namespace {

constexpr int32_t c_daysPerWeek = 7;

// Lists the evolution materials in the box of the day's dungeon, in table order, and passes over
// the box's other prizes. Two such materials give their two ids with a comma between.
std::string MaterialsOf(int32_t day, const IContentManager& content) {
    const auto dungeon = content.Table<DailyDungeonsList>().Get([&](const auto& row) { return row->WeekDay == day; },
                                                                "week day {0}", day);
    List<std::string> ids;
    for (const auto& outcome : content.Table<GachaBoxList>()) {
        if (outcome->BoxId == dungeon->GachaBoxId && outcome->ItemType == ItemType::EvolutionMaterial) {
            ids.Add(content.Table<EvolutionMaterialsList>().Get(outcome->ItemId)->Id);
        }
    }
    return Strings::Join(ids, ",");
}

/// Anybody will do when no character has the alignment and the rarity.
std::string DrawEnemy(RandomModel& random, const List<Shared<Characters>>& pool, int32_t alignment, int32_t rarity) {
    // An alignment of 0 leaves the choice to chance. That costs one more draw, which shifts the
    // results of the draws after it.
    if (alignment == 0) alignment = random.GetRandomInRange(1, 3);
    const auto fitting =
        pool.Where([&](const auto& row) { return row->ClassId == alignment && row->GetRarities().Contains(rarity); });
    return random.GetRandomElement(fitting.empty() ? pool : fitting)->Id;
}

// A dungeon's waves are the rows that share its id and difficulty. They come out in table order;
// WaveId is not used to sort them.
List<DailyDungeonWave> DrawWaves(RandomModel& random, const List<Shared<Characters>>& pool, const DailyDungeons& first,
                                 const IContentManager& content) {
    List<DailyDungeonWave> waves;
    for (const auto& row : content.Table<DailyDungeonsList>()) {
        if (row->DungeonId != first.DungeonId || row->Difficulty != first.Difficulty) continue;
        DailyDungeonWave wave{.Level = row->GetEnemyLevel(), .Rarity = row->GetEnemyRarity()};
        const List<int32_t> alignments = row->GetEnemyAlignmentId();
        // Alignments and rarities must pair up one to one, while the levels may run longer: 3
        // alignments and 3 rarities pass with 4 levels but throw with 2.
        if (alignments.Count() != wave.Rarity.Count() || wave.Level.Count() < wave.Rarity.Count()) {
            throw Exception(Format("The enemy lists of dungeon {0} differ in length", row->DungeonId));
        }
        for (int i = 0; i < alignments.Count(); ++i)
            wave.Enemy.Add(DrawEnemy(random, pool, alignments[i], wave.Rarity[i]));
        waves.Add(std::move(wave));
    }
    return waves;
}

}  // namespace

DESCRIBE(DailyDungeonWave) {
    type.FIELDS(Enemy, Level, Rarity);
}

DESCRIBE(DailyDungeonMission) {
    type.Base<Model>().FIELDS(IsCompleted, Data, Waves, MapLocationId, RewardRarityOverrides);
}

// _reward is not among the described fields; it belongs to the running session.
DESCRIBE(DailyDungeonModel) {
    type.Base<Model>().FIELDS(Random, CurrentDay, LastDifficulty, Missions, DailyEvolutionMaterials, Cashier);
}

// CurrentDay stays at -1, which no week day equals, so the first check builds missions whatever
// the day. The methods that need a cashier take it as an argument and do not use the one stored
// here.
void DailyDungeonModel::Init(const ModelCommandContext& context, ModelRef<CashierModel> cashier) {
    Random = RandomModel::FromTime(context.Time);
    Cashier = cashier;
}

int32_t DailyDungeonModel::GetCurrentWeekDay(const IContentManager& content, int64_t now) {
    using namespace std::chrono;
    // The offset is added before the time is cut to whole days, so a positive offset turns the day
    // early: 3 hours make it turn at 21:00 UTC. Time 0 was a Thursday and gives 4; with an offset
    // of -5 hours it falls on Wednesday and gives 3.
    const auto local = sys_time<milliseconds>(milliseconds(now)) + hours(GetConfig(content).DayStartOffsetHoursUTC);
    return static_cast<int32_t>(weekday(floor<days>(local)).c_encoding());
}

Shared<DailyDungeonMission> DailyDungeonModel::GetMissionByRefId(int64_t refId) const {
    return Missions.Find([&](const auto& mission) { return mission->RefId == refId; });
}

std::optional<Refusal> DailyDungeonModel::MissingMission(int64_t refId) const {
    if (GetMissionByRefId(refId)) return std::nullopt;
    return Refuse("LOC_ERROR_MISSION_GONE", "Mission not found");
}

// Throws the refusal that MissingMission returns, so callers such as PayForMission can use the
// result without a null check.
Shared<DailyDungeonMission> DailyDungeonModel::RequireMission(int64_t refId) const {
    if (const auto refusal = MissingMission(refId)) refusal->Throw();
    return GetMissionByRefId(refId);
}

void DailyDungeonModel::CheckTodaysDungeons(ModelCommandContext& context, int32_t playerLevel,
                                            const CashierModel& cashier) {
    const IContentManager& content = context.ContentManager;
    List<std::string> materials;
    // Covers the whole week on each check, even when the day is unchanged. The list stays in a
    // local until the missions are built, so a day with failing content stops the check before
    // anything is replaced.
    for (int32_t day = 0; day < c_daysPerWeek; ++day) materials.Add(MaterialsOf(day, content));

    const int32_t today = GetCurrentWeekDay(content, context.Time);
    if (today != CurrentDay) CreateTodaysDungeons(context, today, cashier);
    DailyEvolutionMaterials = std::move(materials);
    // Refreshed on each check, so a level gained during the day counts without new missions being
    // built.
    LastDifficulty = PlayerLevelFeatures::GetUnlockedDailyDungeonDifficulty(content, playerLevel);
}

void DailyDungeonModel::CreateTodaysDungeons(ModelCommandContext& context, int32_t day, const CashierModel& cashier) {
    const IContentManager& content = context.ContentManager;
    // Each first wave becomes one mission; DrawWaves collects the rest of its rows.
    const auto firstWaves = content.Table<DailyDungeonsList>().Where(
        [&](const auto& row) { return row->WeekDay == day && row->WaveId == 1; });
    const auto location = content.Table<MapLocationsList>().Get(
        [](const auto& row) { return row->LocationType == MapLocationType::DailyDungeon; },
        "a location for the dungeons");
    const auto pool = GetRandomCharacterPool(content, cashier);

    // Drawn on a copy, so that broken content leaves the model as it was.
    RandomModel random = Random;
    const auto waves = firstWaves.Select([&](const auto& row) { return DrawWaves(random, pool, *row, content); });

    // The model changes from here on. Storing the advanced copy keeps later draws from repeating
    // the ones just made for the enemies.
    Random = random;
    CurrentDay = day;
    Missions.clear();
    for (int i = 0; i < firstWaves.Count(); ++i) {
        const DailyDungeons& row = *firstWaves[i];
        const auto mission = context.ModelService.Create<DailyDungeonMission>();
        // The mission holds its own copy of the row, and both the cost and the reward box are
        // later read from that copy.
        mission->Data = New<DailyDungeons>(row);
        mission->Waves = waves[i];
        mission->MapLocationId = location->Id;
        mission->RewardRarityOverrides = {row.RarityOverride1, row.RarityOverride2, row.RarityOverride3,
                                          row.RarityOverride4, row.RarityOverride5};
        Missions.Add(mission);
    }
}

void DailyDungeonModel::PayForMission(int64_t missionRefId, ModelCommandContext& context, CashierModel& cashier) const {
    const DailyDungeons& row = *RequireMission(missionRefId)->Data;
    cashier.Pay(row.CostType, row.Cost, CurrencyTarget::DailyDungeonStart, context.Time);
}

int32_t DailyDungeonModel::CompleteCombat(bool victory, int64_t missionRefId, ModelCommandContext& context,
                                          CashierModel& cashier) {
    if (!victory) return 0;
    const auto mission = GetMissionByRefId(missionRefId);
    if (!mission) {
        _reward = nullptr;
        return 0;
    }
    const DailyDungeons& row = *mission->Data;
    const int32_t bonus = GetBattleXpBonus(context.ContentManager, row.Difficulty).BonusXPDD;
    // Checked before the pull, so a second victory in the same mission cannot pay again.
    if (mission->IsCompleted) throw Exception("Mission already completed");

    const int32_t rarityOverride = GetRandomRarityOverride(*mission);
    _reward = cashier.PullGachabox(context, {.BoxId = row.GachaBoxId,
                                             .CurrencySource = CurrencySource::DailyDungeon,
                                             .RewardSource = RewardSource::DailyDungeon,
                                             .AmountOfPulls = row.NumberOfPulls,
                                             .RarityOverride = rarityOverride});
    // Set after the pull, so a pull that throws leaves the mission open.
    mission->IsCompleted = true;
    return bonus;
}

// Walks the running total of the weights until it reaches the roll. With weights 0, 70, 30, 0, 0 a
// roll of 70 gives 1 and a roll of 85 gives 2. Entries of weight 0 are skipped, or a roll of 0
// would pick the first one here. When all weights are 0 the result is 0.
int32_t DailyDungeonModel::GetRandomRarityOverride(const DailyDungeonMission& mission) {
    const List<int32_t>& weights = mission.RewardRarityOverrides;
    const int32_t roll = Random.GetRandomInRange(0, std::accumulate(weights.begin(), weights.end(), 0));
    int32_t total = 0;
    for (int rarity = 0; rarity < weights.Count(); ++rarity) {
        total += weights[rarity];
        if (weights[rarity] != 0 && total >= roll) return rarity;
    }
    return 0;
}

}  // namespace Velmora::Model
