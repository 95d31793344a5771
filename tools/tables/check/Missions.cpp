/*
 * Checks the mission side of the content: settings, map streets, story cases, narrative, dungeons,
 * social missions and the tutorial. CheckMissions calls one function for each area, and these
 * share only the Inspection that collects their findings. Many columns are lists that run in
 * parallel, one entry for each enemy, step or moment, so the helpers at the top read a column by
 * its name and compare its length or its entries with what the row needs. The story cases go
 * deepest: each route is followed step by step to its battles, rewards, intel and closing verdict.
 */
#include <set>

#include "core/text/Strings.h"
#include "model/content/CharacterTables.h"
#include "model/content/Config.h"
#include "model/content/GachaTables.h"
#include "model/content/MapTables.h"
#include "model/content/MissionTables.h"
#include "model/content/NarrativeTables.h"
#include "model/content/ProgressionTables.h"
#include "model/content/SocialMissionTables.h"
#include "model/content/SocialTables.h"
#include "model/content/StoryTables.h"
#include "model/content/TutorialTables.h"
#include "model/missions/cases/CaseProgressionModel.h"
#include "model/missions/raids/HVTMissionSharedModel.h"
#include "model/player/PlayerLevelFeatures.h"
#include "tables/check/Inspection.h"

using namespace Velmora::Model;

namespace Tables {
namespace {

// CheckVerdict looks for this value among the moments after the last battle; where it stands tells
// which dialogue holds the verdict.
constexpr int32_t c_verdictMoment = 4;

// An element that is no number becomes 0 and is not dropped, so the positions still line up with
// the parallel lists: "3,x,5" gives 3, 0, 5.
List<int32_t> IntegersOf(const IKepItem& row, const std::string& column) {
    return Strings::Split(Inspection::CellOf(row, column), ',').Select([](const std::string& element) {
        return Strings::TryParseInt(element).value_or(0);
    });
}

void ExpectLength(Inspection& inspection, const IKepItem& row, const char* column, int length) {
    inspection.Expect(IntegersOf(row, column).Count() == length, row, "{0} needs {1} entries", column, length);
}

// Each enemy takes its rarity and its level from the same position of two columns, and the pair
// must exist in CharacterCurve. The names of the columns are passed in because waves of different
// tables, and of different difficulties, keep them in different columns.
void CheckWave(Inspection& inspection, const IKepItem& row, int enemies, const std::string& rarityColumn,
               const std::string& levelColumn) {
    inspection.Expect(enemies <= 5, row, "an arena holds five enemies");
    const List<int32_t> rarities = IntegersOf(row, rarityColumn);
    const List<int32_t> levels = IntegersOf(row, levelColumn);
    for (int i = 0; i < enemies; ++i) {
        const auto matches = [&](const auto& step) { return step->Rarity == rarities[i] && step->Level == levels[i]; };
        // HasIndex is tested before the lambda runs, because the lambda indexes both lists. With
        // three enemies, rarities "2,2" and levels "5,6,7", the third enemy is reported without
        // reading past the end.
        inspection.Expect(rarities.HasIndex(i) && levels.HasIndex(i) && inspection.All<CharacterCurve>().Any(matches),
                          row, "{0} and {1} give enemy {2} no place on the curve", rarityColumn, levelColumn, i + 1);
    }
}

void CheckSettings(Inspection& inspection) {
    const Config& config = GetConfig(inspection.Content);
    for (const char* column : {"LocationChallengeIntervalInMins", "MinutesToEnergy", "MinutesToEvidence", "TestDef1",
                               "TimedMissionRushMinuteCost", "CombatTurnClockMax", "CombatTurnClockTurn"}) {
        // The columns are read by name, so one loop covers them all and the message can say which
        // one is wrong.
        inspection.Expect(Strings::ParseFloat(Inspection::CellOf(config, column)) > 0, config, "{0} must be above 0",
                          column);
    }
    inspection.Expect(config.EasyBattleMin <= config.EasyBattleMax &&
                          config.MediumBattleMin <= config.MediumBattleMax &&
                          config.HardBattleMin <= config.HardBattleMax,
                      config, "a battle range is upside down");
    inspection.Expect(config.CampaignTeamSizeMax >= 1 && config.CampaignTeamSizeMax <= 4, config,
                      "CampaignTeamSizeMax must be 1 to 4");
    // The config row is treated as a wave of one enemy, so the first entries of the two columns
    // must name a rarity and level on the curve.
    CheckWave(inspection, config, 1, "StartTeamRarity", "StartTeamLevel");
    ExpectLength(inspection, config, "HVTHealthMultiplier", 2);
    ExpectLength(inspection, config, "HVTDamageMultiplier", 2);
    ExpectLength(inspection, config, "HVTHealthMultiplierSpread", 3);
    ExpectLength(inspection, *inspection.All<MapConfig>().First(), "HVTCooldownPopulationSec", 2);
    for (const auto& level : inspection.All<PlayerXP>()) {
        const LevelupFeature feature = level->FeatureUnlocked;
        // A level that unlocks nothing passes. Any other feature must be one that
        // PlayerLevelFeatures holds back until its level.
        inspection.Expect(feature == LevelupFeature::None || PlayerLevelFeatures::IsLockedUntilItsLevel(feature),
                          *level, "nothing locks {0} before its level, so no level can open it", feature);
    }
}

void CheckStreets(Inspection& inspection) {
    inspection.ExpectRow<MapLocations>([](const auto& row) { return !row.LockedAtStart && !row.NotALocation; },
                                       "for a street that is open from the start");
    inspection.ExpectRow<MapLocations>(
        [](const auto& row) { return row.LocationType == MapLocationType::DailyDungeon; }, "for the dungeons");
    for (const auto& street : inspection.All<MapLocations>()) {
        // Rows marked NotALocation share the table with the streets but need none of what follows.
        if (street->NotALocation) continue;
        ExpectLength(inspection, *street, "PowerRange", 2);
        ExpectLength(inspection, *street, "DisplayedDifficulty", 2);
        for (const char* column : {"LocationScene", "BattleScenes", "MileStoneReward1GachaBox",
                                   "MileStoneReward2GachaBox", "MileStoneReward3GachaBox"}) {
            inspection.Expect(!Inspection::CellOf(*street, column).empty(), *street, "a street needs {0}", column);
        }
        for (const int difficulty : {1, 2, 3}) {
            inspection.ExpectRow<GrindMissions>(
                [&](const auto& row) {
                    // A mission without a location serves every street, so three such rows, one
                    // for each difficulty, satisfy all streets at once.
                    return row.Difficulty == difficulty && (row.Location.empty() || row.Location == street->Id);
                },
                "of difficulty {0} for {1}", difficulty, street->Id);
        }
    }
    for (const auto& row : inspection.All<LocationChallenges>())
        inspection.Expect(row->GetMilestoneRewards().Count() >= 2, *row, "needs two milestones");
}

void CheckVerdict(Inspection& inspection, const StoryBattles& lastWave) {
    // The moments and the dialogues are parallel lists, so the position of the verdict moment also
    // picks its dialogue. With moments 1, 4 and dialogues 20, 21, the verdict is narrative 21.
    const int position = lastWave.GetMomentIDPost().IndexOf(c_verdictMoment);
    const List<int32_t> dialogues = lastWave.GetNarrativeIDPost();
    const auto isChoice = [&](const auto& line) {
        return line->NarrativeId == dialogues[position] && line->Choice > 0;
    };
    // HasIndex has to come first, since isChoice indexes the dialogues with the position. Exactly
    // two lines of that narrative must have a Choice above 0.
    inspection.Expect(dialogues.HasIndex(position) && inspection.All<Narrative>().Count(isChoice) == 2, lastWave,
                      "a case must end in a verdict with two choices");
}

bool BoxNamesCharacter(const Inspection& inspection, const std::string& box) {
    return inspection.All<GachaBox>().Any([&](const auto& row) {
        return row->BoxId == box && row->ItemType == ItemType::Character && row->SpecificItem;
    });
}

// A won step hands over the reward that was drawn when the step before it was won, from that step's own waves; the
// first step's is drawn as the case begins, and again when it is won. So a named character on the first step of a
// case would come twice, and one on the last step of a route never.
void CheckGifts(Inspection& inspection, const StoryMissions& route, const List<Shared<StoryBattles>>& waves, int step,
                bool isLast) {
    // Leaves only two kinds of step to check: the last step of any route, and the first step of
    // route 1. On a route 2 with three steps, steps 1 and 2 return here and step 3 goes on.
    if (!isLast && (step > 1 || route.Route != 1)) return;
    for (const auto& wave : waves) {
        for (const int difficulty : {1, 2, 3, 4}) {
            const std::string column = Format("RewardBoxDiff{0}", difficulty);
            inspection.Expect(!BoxNamesCharacter(inspection, Inspection::CellOf(*wave, column)), *wave,
                              isLast ? "the {0} of a route's last step is never given, and names a character"
                                     : "the {0} of a case's first step is given twice, and names a character",
                              column);
        }
    }
}

void CheckStep(Inspection& inspection, const StoryMissions& route, int step, bool isLast) {
    // The waves of a step are found by case, route and step number, and keep their table order,
    // which the numbering check below and waves.back() rely on.
    const auto waves = inspection.All<StoryBattles>().Where([&](const auto& row) {
        return row->CaseFile == route.CaseFile && row->Route == route.Route && row->MissionId == step;
    });
    inspection.Expect(!waves.empty(), route, "step {0} has no battle", step);
    // The rest reads waves[0] and waves.back(), which need at least one wave.
    if (waves.empty()) return;
    for (int i = 0; i < waves.Count(); ++i)
        inspection.Expect(waves[i]->WaveId == i + 1, *waves[i], "expected wave {0}", i + 1);
    for (const int difficulty : {1, 2, 3, 4}) {
        const std::string column = Format("RewardBoxDiff{0}", difficulty);
        // One wave with a box is enough for each difficulty, and different waves may supply
        // different ones. The first wave's line is blamed when none does.
        inspection.Expect(waves.Any([&](const auto& row) { return !Inspection::CellOf(*row, column).empty(); }),
                          *waves[0], "the step needs a {0}", column);
    }
    CheckGifts(inspection, route, waves, step, isLast);
    // Only the last of several targets is placed on the map without intel.
    const List<int32_t> intel = route.GetIntelAmount();
    // Steps count from 1 and the list from 0, hence step - 1. On a route of three steps, steps 1
    // and 2 need intel above 0 and step 3 does not; on a route of one step, that step needs it.
    inspection.Expect((isLast && step > 1) || (intel.HasIndex(step - 1) && intel[step - 1] > 0), route,
                      "step {0} needs intel", step);
    // Only the last step closes the route, so the verdict and the conclusion are asked of it
    // alone.
    if (!isLast) return;
    CheckVerdict(inspection, *waves.back());
    const List<int32_t> conclusions = route.GetSuspectConclusion();
    inspection.Expect(
        conclusions.HasIndex(step - 1) && conclusions[step - 1] != static_cast<int32_t>(SuspectConclusion::Unknown),
        route, "the last target of a case needs a conclusion");
}

void CheckCases(Inspection& inspection) {
    for (const auto& route : inspection.All<StoryMissions>()) {
        // Asks for route 1 of the case itself, of the case before it and of case 2. For case 5
        // these are 5, 4 and 2; for case 1 the max keeps the second number at 1, and Report folds
        // the repeated finding.
        for (const int32_t number : {route->CaseFile, std::max(route->CaseFile - 1, 1), 2}) {
            inspection.ExpectRow<StoryMissions>(
                [&](const auto& row) { return row.CaseFile == number && row.Route == 1; }, "for route 1 of case {0}",
                number);
        }
        // The number of targets sets the number of steps, and the three columns below must have
        // one entry for each.
        const int steps = route->GetTargetIds().Count();
        for (const char* column : {"SuspectConclusion", "IntelAmount", "AddToCasefilePostBattle"})
            ExpectLength(inspection, *route, column, steps);
        ExpectLength(inspection, *route, "BaseLineAmount", 2);
        for (int step = 1; step <= steps; ++step) CheckStep(inspection, *route, step, step == steps);
    }
    for (const auto& wave : inspection.All<StoryBattles>()) {
        const int enemies = wave->GetEnemyId().Count();
        CheckWave(inspection, *wave, enemies, "SyntheticEnemyRarityDiff1", "SyntheticEnemyLevelDiff1");
        // The same enemies appear at all four difficulties, so each pair of columns must cover the
        // full number of them.
        for (const std::string difficulty : {"1", "2", "3", "4"})
            CheckWave(inspection, *wave, enemies, "EnemyRarityDiff" + difficulty, "EnemyLevelDiff" + difficulty);
        // Each moment before or after the battle is paired with a narrative by position, so both
        // lists must be equally long.
        ExpectLength(inspection, *wave, "NarrativeIDPre", wave->GetMomentIDPre().Count());
        ExpectLength(inspection, *wave, "NarrativeIDPost", wave->GetMomentIDPost().Count());
    }
}

void CheckStory(Inspection& inspection) {
    for (const auto& line : inspection.All<Narrative>()) {
        // Lines that offer a choice are exempt; others either name a character or say that they
        // hide it.
        inspection.Expect(line->Choice > 0 || line->HideCharacter || !line->CharacterId.empty(), *line,
                          "a line without a character needs HideCharacter");
    }
    for (const auto& item : inspection.All<EvidenceGathering>()) {
        // Counts over the whole table for each item, so a scene with no final item, or with two,
        // is reported at the place of each of its items.
        const int finals = inspection.All<EvidenceGathering>().Count(
            [&](const auto& row) { return row->EvidenceSceneId == item->EvidenceSceneId && row->ItemType == 1; });
        inspection.Expect(finals == 1, *item, "a gathering needs exactly one final item");
    }
}

// A box is spread over rows with the same BoxId, and one row of the type is enough.
bool BoxHolds(const Inspection& inspection, const std::string& box, ItemType type) {
    return inspection.All<GachaBox>().Any([&](const auto& row) { return row->BoxId == box && row->ItemType == type; });
}

/// The overrides that a dungeon's reward can be drawn with, which its card shows as its range of stars: the position of
/// a weight, where 0 forces no rarity.
std::set<int32_t> WeightedOverrides(const DailyDungeons& row) {
    const int32_t weights[] = {row.RarityOverride1, row.RarityOverride2, row.RarityOverride3, row.RarityOverride4,
                               row.RarityOverride5};
    std::set<int32_t> overrides;
    // Positions count from 0, so the weight in RarityOverride1 stands for 0 and the one in
    // RarityOverride5 for 4. Weights of 0, 50, 30, 0, 0 give the set 1, 2.
    for (int32_t position = 0; position < 5; ++position) {
        if (weights[position] != 0) overrides.insert(position);
    }
    return overrides;
}

std::set<int32_t> MaterialRarities(const Inspection& inspection, const std::string& box) {
    std::set<int32_t> rarities;
    for (const auto& row : inspection.All<GachaBox>()) {
        // Other kinds of reward in the same box do not count. The rarities of all its material
        // rows are merged into one set.
        if (row->BoxId != box || row->ItemType != ItemType::EvolutionMaterial) continue;
        for (const int32_t rarity : row->GetItemRarity()) rarities.insert(rarity);
    }
    return rarities;
}

void CheckDungeons(Inspection& inspection) {
    // The days count from 0 to 6, and each needs the first wave of some dungeon.
    for (int day = 0; day < 7; ++day) {
        inspection.ExpectRow<DailyDungeons>([&](const auto& row) { return row.WeekDay == day && row.WaveId == 1; },
                                            "for week day {0}", day);
    }
    for (const auto& wave : inspection.All<DailyDungeons>()) {
        // The alignments decide how many enemies there are, and the rarities and levels must keep
        // up with them.
        const int enemies = wave->GetEnemyAlignmentId().Count();
        ExpectLength(inspection, *wave, "EnemyRarity", enemies);
        CheckWave(inspection, *wave, enemies, "EnemyRarity", "EnemyLevel");
        inspection.Expect(BoxHolds(inspection, wave->GachaBoxId, ItemType::EvolutionMaterial), *wave,
                          "the box needs an evolution material");
        // Rows of one dungeon at one difficulty must agree on the day. Another difficulty of the
        // same dungeon may fall on another day.
        const auto clashes = [&](const auto& row) {
            return row->DungeonId == wave->DungeonId && row->Difficulty == wave->Difficulty &&
                   row->WeekDay != wave->WeekDay;
        };
        inspection.Expect(!inspection.All<DailyDungeons>().Any(clashes), *wave, "a dungeon belongs to one day");
        // Only the first wave is held to this; later waves pass. The two sets must be equal, so a
        // box with materials of rarity 1 and 2 needs weights in RarityOverride2 and
        // RarityOverride3 and nowhere else. A material of rarity 5 can never match, as the
        // positions end at 4.
        inspection.Expect(
            wave->WaveId != 1 || WeightedOverrides(*wave) == MaterialRarities(inspection, wave->GachaBoxId), *wave,
            "RarityOverride2 to 5 must weigh the rarities 1 to 4 of the box's materials, and RarityOverride1 nothing");
    }
}

void CheckSocial(Inspection& inspection) {
    const auto& supports = inspection.All<UnderfireMissions>();
    if (supports.Count() < 2) inspection.Report("UnderfireMissions", "needs two rows");
    for (const auto& row : supports)
        inspection.Expect(row->Slots > 0 && row->TeamSize <= 5, *row, "needs slots, and a team of five at most");
    for (const auto& row : inspection.All<TimedMissions>())
        inspection.Expect(row->CharacterAmount >= 1 && row->CharacterAmount <= 5, *row, "a team is one to five");
    // The row ids must be spelled as names of the GoalId enumeration, or they do not parse.
    for (const auto& row : inspection.All<MissionRequirements>())
        inspection.Expect(TryParseEnum<HVTMissionSharedModel::GoalId>(row->Id).has_value(), *row, "no such goal");
    // The rank serves both as the id to find and as the text of the message.
    for (const char* rank : {"Member", "Officer", "Elder", "CoLeader", "Leader"})
        inspection.ExpectRow<GuildRanks>([&](const auto& row) { return row.Id == rank; }, rank);
    inspection.ExpectRow<GuildSearchParams>([](const auto& row) { return row.DiscoveryType == "GetDefaultBucket"; },
                                            "of type GetDefaultBucket");
}

void CheckTutorial(Inspection& inspection) {
    for (const auto& step : inspection.All<FTUE>()) {
        inspection.Expect(step->Id != "FTUE_Step_SecondBattle_TargetingSelection", *step,
                          "a save-data fix would end the tutorial at this id");
    }
    const auto& waves = inspection.All<FTUEBattles>();
    for (const auto& wave : waves) {
        // The number of enemy ids sets how many entries of both columns are checked.
        CheckWave(inspection, *wave, wave->GetEnemyID().Count(), "EnemyRarity", "EnemyLevel");
        inspection.Expect(!BoxHolds(inspection, wave->RewardBoxID, ItemType::Character) &&
                              !BoxHolds(inspection, wave->RewardBoxID, ItemType::Memory),
                          *wave, "the box is pulled before characters and memories can be made");
    }
    // Without battles there is no last one, and back() needs a row.
    if (waves.empty()) return;
    // The last row of the table counts as the last battle, so moving rows changes which one must
    // have a reward box.
    inspection.ExpectRow<FTUEBattles>(
        [&](const auto& row) { return row.Id == waves.back()->Id && !row.RewardBoxID.empty(); },
        "that rewards the last battle");
}

}  // namespace

// The calls pass nothing to each other, so their order only decides the order in which the
// problems are listed.
void CheckMissions(Inspection& inspection) {
    CheckSettings(inspection);
    CheckStreets(inspection);
    CheckCases(inspection);
    CheckStory(inspection);
    CheckDungeons(inspection);
    CheckSocial(inspection);
    CheckTutorial(inspection);
}

}  // namespace Tables
