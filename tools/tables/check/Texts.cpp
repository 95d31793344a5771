/*
 * Gathers the text keys that table rows and shop products call for, then reports those that the
 * texts lack. Three collectors fill one Needs map: patterns over single columns, keys made of two
 * values, and the shop's keys. The map keeps the first place given for a key, so the order of the
 * collectors decides which place a report names, and a missing text is reported once however many
 * rows need it.
 */
#include "core/text/Strings.h"
#include "model/content/MemoryTables.h"
#include "model/content/MissionTables.h"
#include "model/shop/ShopConfig.h"
#include "tables/check/Inspection.h"

using namespace Velmora::Model;

namespace Tables {
namespace {

/// The keys that the screens form from a row: one for each element of the column, which stands for `{0}`.
struct KeyPattern {
    const char* Table;
    const char* Column;
    // With the default the element is itself the key, as for the Id of EvolutionMaterials.
    const char* Pattern = "{0}";
    // Changes the element only, not the pattern around it: the StatLimits id "Speed" would need
    // LOC_STAT_NAME_SPEED.
    bool IsUpperCase = false;
};

// A column may appear several times, once for each text a screen shows about it, and two tables
// may lead to the same key.
constexpr KeyPattern c_patterns[] = {
    {"Config", "PlayerCharacters", "LOC_CHARACTER_BIO_{0}"},
    {"Characters", "Id", "LOC_CHARACTER_{0}_NAME"},
    {"Characters", "Id", "LOC_CHARACTER_{0}_DESCRIPTION"},
    {"Characters", "Id", "LOC_CHARACTER_{0}_BIO"},
    {"Characters", "ClassId", "LOC_CHARACTER_ALIGNMENT_{0}"},
    {"Characters", "TypeId", "LOC_CHARACTER_TYPE_{0}"},
    {"CharacterClass", "Id", "LOC_CHARACTER_TYPE_{0}"},
    {"Skills", "Id", "LOC_CHARACTERS_SKILL_{0}"},
    {"Skills", "Id", "LOC_CHARACTERS_SKILL_DESCRIPTION_{0}"},
    {"StatLimits", "Id", "LOC_STAT_NAME_{0}", true},
    {"Memories", "Id", "LOC_MEMORY_{0}_TITLE"},
    {"MemoryTags", "Id", "LOC_MEMORY_TAG_{0}"},
    {"XpItems", "Id", "LOC_XPITEM_{0}_NAME"},
    {"EvolutionMaterials", "Id"},
    {"PlayerXP", "FeatureUnlocked", "LOC_UI_FEATURE_NAME_{0}"},
    {"Gacha", "Id", "LOC_GACHA_{0}_NAME"},
    {"StoryMissions", "CaseFile", "LOC_CASE_{0}_TITLE"},
    {"StoryMissions", "CaseFile", "LOC_CASE_{0}_DESCRIPTION"},
    {"StoryMissions", "AddToCasefileIntelGain"},
    {"StoryMissions", "AddToCasefilePostBattle"},
    {"Narrative", "NarrativeLoc"},
    {"OpeningTextConfig", "LocalizationKey"},
    {"TimedMissions", "Id", "LOC_MISSION_TIMED_{0}_NAME"},
    {"TimedMissions", "Id", "LOC_MISSION_TIMED_{0}_DESCRIPTION"},
    {"GrindMissions", "Id", "LOC_MISSION_GRIND_{0}_DESCRIPTION"},
    {"GrindMissions", "Difficulty", "LOC_MISSION_DIFFICULTY_{0}"},
    {"DailyDungeons", "Difficulty", "LOC_MISSION_DAILY_DIFFICULTY_{0}"},
    {"MissionRequirements", "Id", "LOC_UI_MISSION_REQUIREMENT_NAME_{0}", true},
    {"MissionRequirements", "Id", "LOC_UI_MISSION_REQUIREMENT_DESC_{0}", true},
    {"MapLocations", "Id", "LOC_LOCATIONS_NAME_{0}"},
    // The loading screen names a battle by its scene.
    {"MapLocations", "BattleScenes", "LOC_LOCATIONS_NAME_{0}"},
    {"FTUEBattles", "Id", "LOC_MISSION_FTUE_{0}_DESCRIPTION"},
    {"FTUEStepDetails", "TextEntry1"},
    {"FTUEStepDetails", "TextEntry2"},
    {"FTUEStepDetails", "TextEntry3"},
};

/// Each needed key with the place that needs it.
using Needs = OrderedMap<std::string, std::string>;

void AddPatternKeys(Needs& needs, const TableSet& content) {
    // The binding follows the order of the fields in KeyPattern and has to name them all, so a new
    // field must be added here too.
    for (const auto& [table, column, pattern, isUpperCase] : c_patterns) {
        for (const auto& row : content.RowsOf(table)) {
            for (const std::string& element : Strings::Split(Inspection::CellOf(*row, column), ',')) {
                // "None" is matched as written, before any change of case. Without this line a row
                // with no feature to unlock would need a text for "None".
                if (element.empty() || element == "None") continue;
                needs.TryAdd(Format(pattern, isUpperCase ? Strings::ToUpper(element) : element),
                             content.PlaceOf(&*row));
            }
        }
    }
}

// These keys combine two values of a row, which a KeyPattern with its single column cannot
// express. A memory "m1" with the rarities 3 and 4 needs LOC_MEMORY_m1_PART3 and
// LOC_MEMORY_m1_PART4.
void AddTwoPartKeys(Needs& needs, const Inspection& inspection) {
    const TableSet& content = inspection.Content;
    for (const auto& memory : inspection.All<Memories>()) {
        for (const int32_t rarity : memory->GetRarities())
            needs.TryAdd(Format("LOC_MEMORY_{0}_PART{1}", memory->Id, rarity), content.PlaceOf(&*memory));
    }
    for (const auto& row : inspection.All<DailyDungeons>())
        needs.TryAdd(Format("LOC_MISSION_DAILY_{0}_{1}_NAME", row->DungeonId, row->Difficulty), content.PlaceOf(&*row));
}

void AddShopKeys(Needs& needs, const TableSet& content) {
    for (const auto& page : content.Table<ShopConfigV2>().ShopPages) {
        const std::string pageId = Strings::ToUpper(page->ShopPageDefinitionId);
        for (const auto& product : page->ShopProducts) {
            const std::string& id = product->ShopProductDefinitionId;
            // The case differs by key: a product "box_a" needs LOC_SHOP_PRODUCT_BOX_A_TITLE, but
            // on a gacha page LOC_GACHA_box_a_NAME, with the id as it is written.
            List<std::string> keys{Format("LOC_SHOP_PAGE_{0}_TITLE", pageId),
                                   Format("LOC_SHOP_PRODUCT_{0}_TITLE", Strings::ToUpper(id))};
            // The page id is in upper case by now, so the test holds however the config spells it.
            if (Strings::Contains(pageId, "GACHA"))
                keys.AddRange({Format("LOC_GACHA_{0}_NAME", id), Format("LOC_GACHA_{0}_SHORT_DESCRIPTION", id)});
            for (const auto& step : product->PurchaseSteps) {
                keys.AddRange(step->BadgeLocalizationKeys());
                // The list grows with the badges of each step, so earlier keys are offered again.
                // They stay with the first step that needed them.
                for (const std::string& key : keys) needs.TryAdd(key, content.PlaceOf(&*step));
            }
        }
    }
}

}  // namespace

void CheckTexts(Inspection& inspection, const TextKeys& texts) {
    Needs needs;
    AddPatternKeys(needs, inspection.Content);
    AddTwoPartKeys(needs, inspection);
    AddShopKeys(needs, inspection.Content);
    for (const auto& [key, place] : needs) {
        // Only badge keys can arrive here empty, since the other keys have a fixed part or come
        // from an element that was tested. An empty one needs no text.
        if (!key.empty() && !texts.Contains(key)) inspection.Report(place, "there is no text " + key);
    }
}

}  // namespace Tables
