/*
 * Builds a small, connected set of content tables for tests that run without the game's data.
 * `LoadFixtureTables` first puts an empty table in place for each content table type, then lets
 * the `Add` functions fill some of them. Most rows are written as text grids, which `ParseRows`
 * turns into objects by looking up each column's name among the row type's members. The tables
 * refer to each other by plain ids, such as those of boxes, skills and characters, so a renamed
 * row must be renamed in the grids that mention it.
 */
#include "support/model/FixtureTables.h"

#include "core/text/Strings.h"
#include "core/types/Json.h"
#include "model/character/stats/StatName.h"
#include "model/content/CharacterTables.h"
#include "model/content/CombatTables.h"
#include "model/content/Config.h"
#include "model/content/GachaTables.h"
#include "model/content/MapTables.h"
#include "model/content/MemoryTables.h"
#include "model/content/MissionTables.h"
#include "model/content/ProgressionTables.h"
#include "model/content/SkillTables.h"
#include "model/content/StoryTables.h"
#include "model/content/TutorialTables.h"
#include "service/serialization/SdkTypeResolver.h"

using namespace Velmora::Model;

namespace Testing {
namespace {

// Blank pieces are dropped, so columns may be padded with any number of spaces and a grid may
// begin with an empty line. A cell can therefore hold no space: lists are written as `1,2,3`.
List<std::string> Pieces(std::string_view text, char separator) {
    return Strings::Split(text, separator).Where([](const std::string& piece) {
        return !Strings::Trim(piece).empty();
    });
}

// Optional texts start as empty rather than unset, so a column that a grid leaves out or marks
// with `-` reads as an empty text. Other columns keep what the type's creation gives them.
Instance BlankRow(const TypeInfo& type) {
    Instance row = type.Create();
    for (const MemberInfo& column : type.Members()) {
        if (column.Form->Id == typeid(OptionalText)) *static_cast<OptionalText*>(column.Address(row.Address)) = "";
    }
    return row;
}

// A name that the row type does not have throws, so a misspelt heading fails at load instead of
// leaving the column blank.
void SetCell(const Instance& row, const std::string& name, const std::string& cell) {
    const MemberInfo* column = row.Type->FindMember(name);
    if (!column) throw ArgumentException(Format("{0} has no column {1}", row.Type->Name(), name));
    if (cell != "-") column->Form->As<ScalarShape>()->Parse(column->Address(row.Address), cell);
}

void AddConfig(FakeContent& content) {
    content.Edit<ConfigList>().Add(Json::Read<Shared<Config>>(R"({
        "DefaultPlayerName": "Detective", "Languages": "en-US,fi-FI", "PlayerCharacters": "0001_Ada,0002_Ben",
        "StartTeamRarity": "1", "StartTeamLevel": "1", "CampaignTeamSizeMax": 3,
        "StartCash": 1000, "StartGold": 50, "StartGachaA": 2, "StartGas": 20, "MinutesToEnergy": 5,
        "StartEvidences": 5, "MaximumEvidencesTotal": 6, "MaximumEvidencesPerLocation": 3, "MinutesToEvidence": 10,
        "PLevelHealth": 0.25, "PLevelDefence": 1, "PLevelAttack": 2, "PLevelSpeed": 1, "PLevelCritical": 10,
        "PLevelSkill": 5, "TestDef1": 100, "TestDef2": 1, "CombatTurnClockMax": 100, "CombatTurnClockTurn": 100,
        "MaxMemoryLevel": 10, "MemoryMilestoneLevels": "3,6",
        "EasyBattleMin": 0, "EasyBattleMax": 30, "MediumBattleMin": 30, "MediumBattleMax": 60, "HardBattleMin": 60,
        "HardBattleMax": 100, "DefaultGrindMissionDifficulty": 1, "MaxSimultaneousLocationPatrols": 2,
        "LocationChallengeIntervalInMins": 60, "LocationChallengeCurrencyType": 2, "LocationChallengeContinuePrice": 5,
        "ContinueStreakOpponentDifficultyFactor": 0.5,
        "TimedMissionExpirationMin": 60, "TimedMissionCooldown": 15, "TimedMissionRushBaseCost": 1,
        "TimedMissionRushMinuteCost": 10, "TimedMissionRushCostType": 2,
        "HVTHealthMultiplier": "100,200", "HVTHealthMultiplierSpread": "25,25,50", "HVTDamageMultiplier": "100,150",
        "HVTExpiryMinutes": 60, "HVTBattleTimeLimitSecs": 300, "HVTBattleTurnLimit": 20,
        "GuildMemberCap": 4, "GuildCreationCostType": 1, "GuildCreationCost": 100, "GuildInviteExpirationSecs": 3600,
        "GuildCharacterRarityToNotify": 3, "MaxNumberOfConsumedRewardsToKeep": 2, "MaxFTUEMissionsInLocation": 2,
        "MarkedForDeletionGracePeriodDays": 14, "ConvictBoxId": "Cash", "SpareBoxId": "Cash"
    })"));
    // Level 5 is the last, with -1 in place of a requirement. Only level 2 gives currency and only
    // level 3 pulls from a box, so no level gives both.
    AddRows<PlayerXPList>(content, R"(
        Id              Level  XPRequired  FeatureUnlocked  GachaBoxId  AmountOfPulls  CurrencyGiven  RewardAmountGiven
        PlayerLevel_01  1      100         None             -           0              None           0
        PlayerLevel_02  2      200         DailyDungeon1    -           0              Diamonds       5
        PlayerLevel_03  3      300         Guilds           Cash        1              None           0
        PlayerLevel_04  4      400         None             -           0              None           0
        PlayerLevel_05  5      -1          DailyDungeon2    -           0              None           0)");
}

void AddCharacters(FakeContent& content) {
    // Rarities are uneven: the third character repeats 2 and the fourth goes from 1 straight to 3.
    // All five share one skill, which `AddCombat` defines.
    AddRows<CharactersList>(content, R"(
        Id         Rarities  Skills       ClassId  TypeId  Health  Attack  Defence  Speed  Energy  CriticalDamage  Clone
        0001_Ada   1,2,3     Strike_0001  1        1       400     100     10       12     5       2               false
        0002_Ben   1,2,3     Strike_0001  2        2       500     80      20       10     5       2               false
        0003_Cleo  1,2,2     Strike_0001  3        1       300     60      0        9      5       2               false
        0004_Dov   1,3       Strike_0001  1        2       350     50      10       8      5       2               false
        0005_Thug  1         Strike_0001  2        1       100     20      0        5      5       2               true)");
    // Set on the finished row, so it has to follow `AddRows`. The same character is the enemy in
    // the story and tutorial battles.
    content.Edit<CharactersList>().Get("0005_Thug")->ExcludeFromAllGachas = true;

    constexpr int maxLevel = 10;
    std::string curve = "Rarity Level XPReq Health Attack Defence Speed Energy InitialEnergy CriticalDamage\n";
    for (int rarity = 1; rarity <= 5; ++rarity) {
        for (int level = 1; level <= maxLevel; ++level) {
            // Health, attack and defence share one growth value, which rises by a quarter with
            // each level. Rarity 2 at level 5 gives 2 + 4 * 0.25 = 3 and asks for 500 experience;
            // level 10 has -1, as nothing follows it.
            const double growth = rarity + (level - 1) * 0.25;
            curve +=
                Format("{0} {1} {2} {3} {3} {3} 1 1 1 1\n", rarity, level, level < maxLevel ? level * 100 : -1, growth);
        }
    }
    AddRows<CharacterCurveList>(content, curve);

    std::string alignments = "UserId TargetId Modifier\n";
    // Counts through all pairs of three alignments: pair 5 gives 5 / 3 + 1 = 2 and 5 % 3 + 1 = 3.
    // Every modifier is 1, so no pairing differs from another.
    for (int pair = 0; pair < 9; ++pair) alignments += Format("{0} {1} 1\n", pair / 3 + 1, pair % 3 + 1);
    AddRows<CharacterAlignmentList>(content, alignments);
}

void AddCombat(FakeContent& content) {
    std::string limits = "Id MinValue MaxValue\n";
    // Taken from the enum, so a stat that is added to it gets a limit without a change here.
    for (const StatName stat : EnumValues<StatName>()) limits += Format("{0} 0 30000\n", stat);
    AddRows<StatLimitsList>(content, limits);
    AddRows<SkillsList>(content, R"(
        Id           PrimaryTarget  Sequence  Trigger  Effects
        Strike_0001  2              1         1        Hit)");
    AddRows<SkillEffectsList>(content, R"(
        Id   Duration  ApplyChance  DamagePhysical  Trigger  TargetGroups
        Hit  -1        1            1               9        2)");
    AddRows<AIValuesList>(content, R"(
        Id          Selection  Damage  DamageAxis  Healing  HealingAxis  EnergySavingAxis
        AI_Default  100        1       [1/1/1/1]   1        [1/1/1/1]    [1/1/1/1])");

    std::string experience = "EnemyLevel XPRewarded\n";
    // Covers enemy levels 1 to 10, the same range as the character curves: level 3 is worth 30.
    for (int level = 1; level <= 10; ++level) experience += Format("{0} {1}\n", level, level * 10);
    AddRows<BattleXPList>(content, experience);
    // Each bonus column has its own scale, so the amount tells which one was used: for difficulty
    // 2 it is 20, 2 or 200.
    AddRows<BattleXPBonusList>(content, R"(
        Difficulty  BonusXPCase  BonusXPGrind  BonusXPDD
        1           10           1             100
        2           20           2             200
        3           30           3             300)");
}

void AddItems(FakeContent& content) {
    AddRows<XpItemsList>(content, R"(
        Id      XpAwarded  UnAlignedXpAward  AlignedXpAward  UpgradeCost  Rarities  Alignment
        Notes   50         0                 0               10           1         -1
        Manual  0          100               150             20           1,2       1)");
    // A chain of ids runs through the next tables: `Rain` has the tag `Calm`, two of which are
    // required for the set bonus `SetHealth`, and `MoreAttack` points to curve 1.
    AddRows<MemoriesList>(content, R"(
        Id      Rarities  TagId  AffectedStats
        Rain    1,2,3     Calm   MoreAttack
        Sirens  1,2       Alarm  MoreAttack)");
    AddRows<MemoryStatBonusesList>(content, R"(
        Id          StatEffect  MemoryUpgradeCurve  PositiveEffect  SetBonus  SetBonusAmount
        MoreAttack  Attack      1                   true            false     0
        SetHealth   MaxHealth   0                   true            true      50)");
    AddRows<MemoryCurvesNewList>(content, R"(
        CurveNumber  Rarity  StartingLevelAmount  LevelGain  BoostAtMax
        1            1       4                    1          10
        1            2       8                    2          20
        1            3       12                   3          30)");
    AddRows<MemoryTagsList>(content, R"(
        Id     SetBonusSkill  AmountRequiredForBonus
        Calm   SetHealth      2
        Alarm  SetHealth      3)");
    AddRows<EvolutionMaterialsList>(content, R"(
        Id     AlignmentId  RarityRange
        Glass  1            1,2
        Wire   2            1)");
}

/// One box for each kind of item, named after it, that gives one such item however often it is pulled.
void AddBoxes(FakeContent& content) {
    // Other tables refer to a box by `BoxId`, not by `Id`. `Cash` is used by the config, player
    // levels, missions, locations and tutorial, `Intel` by the evidence table and `XpItem` by the
    // tutorial.
    AddRows<GachaBoxList>(content, R"(
        Id  BoxId      ItemType           ItemId  ItemRarity  AmountMin
        b1  Cash       Currency           Cash    1           100
        b2  Character  Character          -       1           0
        b3  XpItem     XpItem             -       1           0
        b4  Memory     Memory             -       1           0
        b5  Material   EvolutionMaterial  -       1           3
        b6  Intel      Intel              -       1           10
        b7  PlayerXp   PlayerXp           -       1           50)");
    AddRows<GachaList>(content, R"(
        Id       BoxId      CurrencyType  CurrencyAmount  RefreshTime
        Recruit  Character  Diamonds      30              3600
        Gift     Cash       None          0               60)");
}

void AddMap(FakeContent& content) {
    // `Heights` is the one location locked at the start. Its condition, case file 1 with 2
    // missions, can be met because `AddMissions` gives that case file exactly two.
    AddRows<MapLocationsList>(content, R"(
        Id       LocationType  LockedAtStart  NotALocation  UnlockCaseFile  UnlockCaseMissionCount
        Vault    DailyDungeon  false          true          0               0
        Heights  Location      true           false         1               2
        Harbour  Start         false          false         0               0
        Market   Location      false          false         0               0)");
    for (const auto& location : content.Edit<MapLocationsList>()) {
        location->PowerRange = "100,300";
        location->DisplayedDifficulty = "1,5";
        location->MileStoneReward1GachaBox = location->MileStoneReward2GachaBox = "Cash";
        location->Milestone1NumberofPulls = location->Milestone2NumberofPulls = 1;
    }
    AddRows<MapConfigList>(content, R"(
        HVTMaxNonGuildMissions  HVTCooldownPopulationSec  HVTMaxPlayerLimit  HVTMaxWatcherLimit
        2                       60,120                    4                  8)");
    AddRows<EvidenceList>(content, R"(
        RewardBox  NumberofPulls
        Intel      1)");
}

void AddMissions(FakeContent& content) {
    // The three rows differ in size as well as cost: 1, 2 and 2 * 2 = 4 enemies. Their
    // difficulties match the rows of the bonus table in `AddCombat`.
    AddRows<GrindMissionsList>(content, R"(
        Id        Difficulty  Waves  EnemiesPerWave  GachaBoxUsed  NumberOfPulls  CostType  CostAmount
        Easy      1           1      1               Cash          1              Gas       2
        Moderate  2           1      2               Cash          1              Gas       3
        Hard      3           2      2               Cash          1              Gas       4)");
    AddRows<LocationChallengesList>(content, R"(
        Id      EasyBattles  ModerateBattles  HardBattles  MilestoneRewards
        Streak  1            1                1            2,3)");
    // Targets, conclusions and intel amounts run in parallel, with one entry for each target: two
    // for case file 1, one for case file 2.
    AddRows<StoryMissionsList>(content, R"(
        CaseFile  Route  TargetIds           SuspectConclusion  IntelAmount  BaseLineAmount  TargetLocationID
        1         1      0003_Cleo,0004_Dov  2,0                20,30        -1,1            Market
        2         1      0004_Dov            0                  40           -1,1            Market)");
    AddRows<StoryBattlesList>(content, R"(
        CaseFile  Route  MissionId  WaveId  EnemyId    EnemyRarityDiff1  EnemyLevelDiff1  CostType  CostDiff1
        1         1      1          1       0005_Thug  1                 1                Gas       5
        1         1      2          1       0005_Thug  1                 2                Gas       5
        2         1      1          1       0005_Thug  1                 3                Gas       5)");
}

void AddTutorial(FakeContent& content) {
    AddRows<FTUEList>(content, R"(
        Id                                         FTUEControl           IsCheckpoint
        FTUE_Step_Welcome                          FTUEControl_TextOnly  true
        FTUE_Step_SecondBattle_TargetingSelection  FTUEControl_TextOnly  false)");
    // `Second` has two rows, one for each of its enemies, so `Id` is not unique here. Its box
    // stands on the last row only; the dash leaves the first one empty.
    AddRows<FTUEBattlesList>(content, R"(
        Id      EnemyID    EnemyRarity  EnemyLevel  RewardBoxID
        First   0005_Thug  1            1           Cash
        Second  0005_Thug  1            1           -
        Second  0005_Thug  1            2           XpItem)");
}

}  // namespace

// The first line that is not blank names the columns, so a grid needs at least that one; a heading
// alone gives no rows.
List<Instance> ParseRows(const TypeInfo& row, std::string_view grid) {
    const List<std::string> lines = Pieces(grid, '\n');
    const List<std::string> columns = Pieces(lines[0], ' ');
    List<Instance> rows;
    for (int line = 1; line < lines.Count(); ++line) {
        const List<std::string> cells = Pieces(lines[line], ' ');
        // Without this check a forgotten cell would shift the rest of its line under the wrong
        // columns. A value that is meant to be absent is written as `-`.
        if (cells.Count() != columns.Count()) throw ArgumentException("Wrong number of cells in: " + lines[line]);
        rows.Add(BlankRow(row));
        for (int i = 0; i < cells.Count(); ++i) SetCell(rows.back(), columns[i], cells[i]);
    }
    return rows;
}

void LoadFixtureTables(FakeContent& content) {
    // Comes first because it sets a new table at each path: run after the functions below, it
    // would empty what they filled. It also covers the tables that none of them fills.
    for (const TypeInfo* table : Lumo::Sdk::SdkTypeResolver::ResolveInherited<IContentTable>()) {
        content.Set(Format("BinaryKep/{0}", table->Name()), table->Create<IContentTable>());
    }
    for (const auto add : {AddConfig, AddCharacters, AddCombat, AddItems, AddBoxes, AddMap, AddMissions, AddTutorial}) {
        add(content);
    }
}

}  // namespace Testing
