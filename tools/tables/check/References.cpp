/*
 * Checks that the ids written in the content tables lead somewhere. Lists of tables, columns and
 * targets drive generic loops, while shop products get a pass of their own. CheckReferences runs
 * four passes, for empty tables, repeated ids, references between tables and the shop, and each
 * reports to the same Inspection. The lists hold table and column names as plain strings, so the
 * compiler does not notice when a table or column is renamed.
 */
#include <set>

#include "core/text/Strings.h"
#include "model/shop/ShopConfig.h"
#include "tables/check/Inspection.h"

using namespace Velmora::Model;

namespace Tables {
namespace {

// Where a reference must lead. The whole cell is one key here, unlike the referring cells, which
// are split at commas.
struct Key {
    const char* Table;
    // Lets a target be written as just {"Skills"}, while {"BattleXPBonus", "Difficulty"} is
    // matched by a column other than the id.
    const char* Column = "Id";
};

// One rule: the keys found in these columns of Table must exist in Target.
struct Reference {
    const char* Table;
    /// Separated by spaces. A column with a "?" after it may be left empty or 0.
    const char* Columns;
    Key Target;
};

constexpr Key c_box{"GachaBox", "BoxId"};
constexpr Key c_character{"Characters"};
constexpr Key c_dialogue{"Narrative", "NarrativeId"};
constexpr Key c_gathering{"EvidenceGathering", "EvidenceSceneId"};

// A new reference needs just a row here, as CheckReference works from the row alone. Columns of
// one table with the same target can share a row, and the mark counts for its own column only: in
// "Skills LeaderSkills?" a 0 passes in LeaderSkills, but in Skills it passes only if some skill
// has the id 0.
constexpr Reference c_references[] = {
    {"Config", "PlayerCharacters FirstVerdictCharacterId", c_character},
    {"Config", "ConvictBoxId SpareBoxId", c_box},
    {"Config", "NarrativeIdForVerdictIntroductionInSkycar", c_dialogue},
    {"Config", "DefaultGrindMissionDifficulty", {"BattleXPBonus", "Difficulty"}},
    {"Characters", "Skills LeaderSkills?", {"Skills"}},
    {"Characters", "VisualId?", c_character},
    {"Skills", "Effects", {"SkillEffects"}},
    {"Skills", "ReplaceSkillId?", {"Skills"}},
    {"SkillEffects", "ProxySkillId? Skills?", {"Skills"}},
    {"SkillEffects", "Condition? ProxyCondition? TargetSortExpression?", {"SkillExpressions"}},
    {"Memories", "TagId", {"MemoryTags"}},
    {"Memories", "AffectedStats", {"MemoryStatBonuses"}},
    {"MemoryTags", "SetBonusSkill", {"MemoryStatBonuses"}},
    {"MemoryStatBonuses", "StatEffect", {"StatLimits"}},
    {"EvolutionAmounts",
     "RequiredMaterial1 RequiredMaterial2? RequiredMaterial3? RequiredMaterial4?",
     {"EvolutionMaterials"}},
    {"PlayerXP", "GachaBoxId?", c_box},
    {"Gacha", "BoxId", c_box},
    {"StoryMissions", "TargetIds DisplayedTargetIds?", c_character},
    {"StoryMissions", "TargetLocationID?", {"MapLocations"}},
    {"StoryMissions", "EndingNarrativeID", c_dialogue},
    {"StoryBattles", "CaseFile", {"StoryMissions", "CaseFile"}},
    {"StoryBattles", "EnemyId", c_character},
    {"StoryBattles", "NarrativeBriefID? NarrativeIDPre? NarrativeIDPost?", c_dialogue},
    {"StoryBattles", "EvidenceId?", c_gathering},
    {"StoryBattles", "RewardBoxDiff1? RewardBoxDiff2? RewardBoxDiff3? RewardBoxDiff4?", c_box},
    {"EvidenceGathering", "NarrativeID", c_dialogue},
    {"Narrative", "CharacterId?", c_character},
    {"Narrative", "TurnToPage?", c_dialogue},
    {"TimedMissions", "Target? CharacterBonus?", c_character},
    {"TimedMissions", "RewardBox LowBonusRewardBox HighBonusRewardBox EscalationBaseRewardBox", c_box},
    {"TimedMissions", "EscalationTimeMins", {"UnderFireMissionReduction", "MissionTimeMins"}},
    {"DailyDungeons", "GachaBoxId", c_box},
    {"DailyDungeons", "Difficulty", {"BattleXPBonus", "Difficulty"}},
    {"GrindMissions", "Location?", {"MapLocations"}},
    {"GrindMissions", "GachaBoxUsed", c_box},
    {"GrindMissions", "Difficulty", {"BattleXPBonus", "Difficulty"}},
    {"HighValueTargets", "Mission1 Mission2 Mission3 Mission4", {"MissionRequirements"}},
    {"HighValueTargets", "GachaBox1 GachaBox2 GachaBox3 GachaBox4", c_box},
    {"UnderfireMissions", "RewardBox", c_box},
    {"MapLocations", "MileStoneReward1GachaBox? MileStoneReward2GachaBox? MileStoneReward3GachaBox?", c_box},
    {"MapLocations", "UnlockCaseFile?", {"StoryMissions", "CaseFile"}},
    {"Evidence", "RewardBox", c_box},
    {"FTUE", "CharacterId?", c_character},
    {"FTUE", "NarrativeID?", c_dialogue},
    {"FTUEBattles", "MissionGiverID? EnemyID", c_character},
    {"FTUEBattles", "FTUEIDPre? FTUEIdPost?", c_dialogue},
    {"FTUEBattles", "EvidenceID?", c_gathering},
    {"FTUEBattles", "RewardBoxID?", c_box},
};

/// The first match wins every look-up, so a second row with the same key would silently count for nothing.
constexpr const char* c_keyedById =
    "Characters Skills SkillEffects SkillExpressions StatLimits AIValues Memories MemoryStatBonuses MemoryTags XpItems "
    "EvolutionMaterials PlayerXP Gacha GachaBox TimedMissions GrindMissions LocationChallenges UnderfireMissions "
    "MissionRequirements MapLocations GuildRanks GuildSearchParams SupportDeskConfig FTUE FTUEStepDetails";

// Only the presence of a row is tested for these, not what it holds.
constexpr const char* c_neverEmpty =
    "Config MapConfig Evidence AIValues PlayerXP LocationChallenges TimedMissions HighValueTargets StoryMissions";

// Rows with the same key fold into one entry. That matters for GachaBox, whose Id must be unique
// while its BoxId is not tested for it.
std::set<std::string> KeysOf(const TableSet& content, Key key) {
    std::set<std::string> keys;
    for (const auto& row : content.RowsOf(key.Table)) keys.insert(Inspection::CellOf(*row, key.Column));
    return keys;
}

void CheckReference(Inspection& inspection, const Reference& reference) {
    const std::set<std::string> keys = KeysOf(inspection.Content, reference.Target);
    // The name is taken as a copy because the mark has to be cut off before the name can find a
    // cell.
    for (std::string column : Strings::Split(reference.Columns, ' ')) {
        const bool isOptional = column.ends_with('?');
        if (isOptional) column.pop_back();
        for (const auto& row : inspection.Content.RowsOf(reference.Table)) {
            for (const std::string& key : Strings::Split(Inspection::CellOf(*row, column), ',')) {
                // A cell "a,b" is looked up as "a" and then as "b", so one row can be reported
                // once for each wrong key.
                inspection.Expect(keys.contains(key) || (isOptional && (key.empty() || key == "0")), *row,
                                  "{0} names '{1}', which is not in {2}", column, key, reference.Target.Table);
            }
        }
    }
}

void CheckShop(Inspection& inspection) {
    const std::set<std::string> boxes = KeysOf(inspection.Content, c_box);
    for (const auto& product : inspection.Content.Table<ShopConfigV2>().GetAllProducts()) {
        for (const auto& step : product->PurchaseSteps) {
            const std::string& place = inspection.Content.PlaceOf(&*step);
            // Relies on the order of CurrencyType: Gas and whatever has a higher value count as
            // recharging, so the position of a new currency in the enum decides whether it may be
            // a price.
            if (step->CurrencyType >= CurrencyType::Gas) inspection.Report(place, "the price recharges");
            for (const std::string& box : step->Boxes()) {
                // An empty name stands for no box and passes.
                if (!box.empty() && !boxes.contains(box)) inspection.Report(place, "there is no box " + box);
            }
        }
    }
}

}  // namespace

void CheckReferences(Inspection& inspection) {
    for (const std::string& table : Strings::Split(c_neverEmpty, ' ')) {
        // An empty table has no row to point at, so its name serves as the place.
        if (inspection.Content.RowsOf(table).empty()) inspection.Report(table, "needs a row");
    }
    for (const std::string& table : Strings::Split(c_keyedById, ' ')) {
        // Starts afresh for each table, so two tables may use the same id. With the ids a, b, a in
        // one table, the third row is reported.
        std::set<std::string> ids;
        for (const auto& row : inspection.Content.RowsOf(table))
            inspection.Expect(ids.insert(row->Id).second, *row, "the id '{0}' is taken", row->Id);
    }
    for (const Reference& reference : c_references) CheckReference(inspection, reference);
    CheckShop(inspection);
}

}  // namespace Tables
