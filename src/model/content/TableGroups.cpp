/*
 * Builds the paths of the content tables as three lists of literal names, each passed through one
 * helper that puts the folder in front. A call builds its list anew and keeps no state. No name
 * stands in two groups, so a table that moves to another group must leave its old one, or its path
 * would be listed twice.
 */
#include "model/content/TableGroups.h"

namespace Velmora::Model {
namespace {

// Keeps the order and the count of the names: "ConfigList" becomes "BinaryKep/ConfigList".
List<std::string> PathsOf(const List<std::string>& lists) {
    return lists.Select([](const std::string& list) { return "BinaryKep/" + list; });
}

}  // namespace

List<std::string> InitialTables() {
    return PathsOf({"ConfigList", "FTUEBattlesList", "MapLocationsList", "FTUEList", "GachaBoxList", "PlayerXPList",
                    "CharactersList", "XpItemsList"});
}

List<std::string> CreatePlayerTables() {
    return PathsOf({"GachaList", "MapConfigList", "MemoriesList", "LocationChallengesList", "GrindMissionsList",
                    "StatLimitsList", "CharacterCurveList", "SkillsList", "SkillExpressionsList", "SkillEffectsList",
                    "CharacterAlignmentList", "MemoriesPowerCurveList", "MemoryStatBonusesList", "MemoryCurvesList",
                    "TimedMissionsList"});
}

List<std::string> RemainingTables() {
    // The names are plain text, so the compiler does not catch a slip in them; keep their exact
    // case, as in "Underfire" beside "UnderFire".
    return PathsOf({"AIValuesList",           "CharacterClassList",
                    "MemoryUpgradeList",      "MemoryRemovalCostsList",
                    "MemoryCurvesNewList",    "MemoryTagsList",
                    "EvolutionMaterialsList", "EvolutionAmountsList",
                    "DailyDungeonsList",      "LocationUnlockList",
                    "MapTileConfigList",      "NarrativeList",
                    "StoryMissionsList",      "StoryBattlesList",
                    "NarrativeMomentsList",   "SpecialMomentsList",
                    "FakePlayerProfilesList", "EvidenceList",
                    "BattleXPList",           "BattleXPBonusList",
                    "UnderfireMissionsList",  "UnderFireMissionReductionList",
                    "GuildRanksList",         "GuildSearchParamsList",
                    "EvidenceGatheringList",  "FTUEStepDetailsList",
                    "OpeningTextConfigList",  "HighValueTargetsList",
                    "MissionRequirementsList"});
}

}  // namespace Velmora::Model
