#include "MissionTest.h"
#include "model/character/EvolutionMaterialModel.h"
#include "model/combat/commands/CombatReadyCommand.h"
#include "model/content/Config.h"
#include "model/content/GachaTables.h"
#include "model/content/MissionTables.h"
#include "model/missions/dungeons/DailyDungeonCommands.h"
#include "model/missions/dungeons/DailyDungeonModel.h"

namespace Velmora::Model {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// A dungeon for every day. The test begins on a Tuesday, whose dungeon has a second wave.
class DailyDungeon : public MissionTest {
protected:
    DailyDungeon() {
        std::string rows = "DungeonId WeekDay WaveId EnemyAlignmentId EnemyRarity EnemyLevel\n";
        for (int day = 0; day < 7; ++day) rows += Format("{0} {0} 1 0,0 1,1 1,2\n", day);
        AddRows<DailyDungeonsList>(rows + "2 2 2 1,3 2,3 1,1");
        for (const auto& row : Content.Edit<DailyDungeonsList>()) {
            row->Difficulty = row->NumberOfPulls = 1;
            row->CostType = CurrencyType::Cash;
            row->Cost = 10;
            row->GachaBoxId = "Dungeon";
        }
        AddRows<GachaBoxList>(R"(
            BoxId    ItemType           SpecificItem  ItemId  ItemRarity  AmountMin
            Dungeon  EvolutionMaterial  true          Glass   1           1
            Dungeon  Currency           true          Cash    1           1
            Dungeon  EvolutionMaterial  true          Wire    1           1)");
        Player().Level = 2;
    }

    ModelRef<DailyDungeonModel> Dungeons() { return Root()->DailyDungeonDynamic; }
    DailyDungeonMission& Mission() { return *Dungeons()->Missions.front(); }
    Shared<ModelCommand> Check() { return New<CheckDailyDungeonsCommand>(Dungeons(), Root()->Player, Root()->Cashier); }
    Shared<ModelCommand> Enter(int64_t refId) {
        return New<BeginDailyMissionCommand>(Root(), team, Dungeons(), refId, Roster(), Root()->Cashier, "Vault");
    }
    int RewardCount() {
        return Cashier().RewardEntries.Count(
            [](const auto& entry) { return entry->RewardSource == RewardSource::DailyDungeon; });
    }
    int32_t Complete() { return Dungeons()->CompleteCombat(true, Mission().RefId, Context(), Cashier()); }
};

TEST_F(DailyDungeon, ChangesAtMidnightPlusTheOffset) {
    for (const auto& [time, offset, day] : {std::tuple{int64_t{0}, 0, 4},
                                            {3 * Day - 1, 0, 6},
                                            {3 * Day, 0, 0},
                                            {4 * Hour - 1, -4, 3},
                                            {4 * Hour, -4, 4}}) {
        Row<ConfigList>().DayStartOffsetHoursUTC = offset;
        EXPECT_EQ(DailyDungeonModel::GetCurrentWeekDay(Content, time), day) << time;
    }
}

TEST_F(DailyDungeon, DrawsItsEnemiesAndItsRarityInOrder) {
    auto& tuesday = *Content.Edit<DailyDungeonsList>()[2];
    tuesday.RarityOverride2 = 9;
    tuesday.RarityOverride3 = 1;
    Execute(Check());
    EXPECT_THAT(Mission().Waves.Select(&DailyDungeonWave::Enemy),
                ElementsAre(ElementsAre("0004_Dov", "0001_Ada"), ElementsAre("0001_Ada", "0001_Ada")));
    EXPECT_EQ(Mission().MapLocationId, "Vault");
    EXPECT_EQ((*Dungeons()->DailyEvolutionMaterials)[6], "Glass,Wire");

    EXPECT_EQ(Complete(), 100);
    EXPECT_EQ(Dungeons()->GetRewardEntry()->Items().front()->EvolutionItem->Rarity, 2) << "the draw is 10 of 10";
}

TEST_F(DailyDungeon, PaysOnceOnEachDayOfTheWeek) {
    for (int day = 1; day <= 7; ++day, Time += Day) {
        Execute(Check());
        ASSERT_EQ(Dungeons()->Missions.Count(), 1);
        EXPECT_EQ(Mission().Data->WeekDay, (day + 1) % 7);
        Execute(Enter(Mission().RefId));
        Win();
        Leave();
        Reload();
        Execute(Check());
        EXPECT_EQ(Testing::FailureOf([&] { Complete(); }), "Mission already completed");
        EXPECT_EQ(RewardCount(), day);
    }
    EXPECT_EQ(Balance(CurrencyType::Cash), 930);

    Time += 6 * Day;
    Player().Level = 5;
    Execute(Check());
    EXPECT_TRUE(Mission().IsCompleted) << "the same week day";
    EXPECT_EQ(Dungeons()->LastDifficulty, 2);
}

TEST_F(DailyDungeon, LetsABattleEndThatHasOutlastedItsDay) {
    Execute(Check());
    Execute(Enter(Mission().RefId));
    Ready();
    Time += Day;
    Execute(Check());
    const int32_t draws = Dungeons()->Random.CallCount;
    EXPECT_EQ(FightToTheEnd(), ActionType::Victory);
    EXPECT_EQ(RewardCount(), 0);
    EXPECT_EQ(Dungeons()->Random.CallCount, draws);
    Leave();

    Execute(Enter(Mission().RefId));
    Time += Day;
    Execute(Check());
    EXPECT_EQ(Refusal<CombatReadyCommand>(Root(), nullptr, nullptr, Dungeons()), "Mission not found");
}

TEST_F(DailyDungeon, RefusesWithoutAChange) {
    Execute(Check());
    EXPECT_EQ(RefusalOf(Enter(9999)), "Mission not found");
    team.Add(9999);
    EXPECT_THAT(RefusalOf(Enter(Mission().RefId)), HasSubstr("Refid:9999"));
    Cashier().DebugSet(CurrencyType::Cash, Time, 9);
    EXPECT_EQ(RefusalOf(Enter(Mission().RefId)), "Can't afford to start the mission");
    Player().Level = 1;
    EXPECT_EQ(RefusalOf(Enter(Mission().RefId)), "Feature DailyDungeon1 not unlocked");

    AddRows<DailyDungeonsList>("DungeonId Difficulty WeekDay WaveId EnemyAlignmentId\n3 1 3 2 1,1");
    Time += Day;
    EXPECT_THAT(ContentFailureOf(Check()), HasSubstr("differ in length"));
}

}  // namespace

}  // namespace Velmora::Model
