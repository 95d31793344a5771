// How each kind of thing forms the key of its text.

#include "core/text/Strings.h"
#include "game/shell/GameManager.h"
#include "game/ux/Localization.h"
#include "model/character/stats/CharacterStats.h"
#include "model/content/Killswitch.h"
#include "model/content/MapTables.h"
#include "model/economy/EconomyTypes.h"
#include "model/guilds/GuildTypes.h"
#include "model/missions/cases/CaseProgressionModel.h"
#include "model/player/LevelupFeature.h"

namespace Velmora::UX {
namespace {

// Takes whatever `Format` takes, so enum values, ids and plain strings all come through here:
// "gold" becomes "GOLD". Methods that skip it put the argument into the key in the case it arrives
// in.
std::string Capitals(const FormatArgument& name) {
    return Strings::ToUpper(name.ToString());
}

}  // namespace

// The id goes in as it stands: "ab" asks for LOC_CHARACTER_ab_NAME. The description and the bio
// differ from this only in the ending, so a new character needs all three keys.
std::string Localization::GetCharacterName(Id id) const {
    return GetText(Format("LOC_CHARACTER_{0}_NAME", id));
}

std::string Localization::GetCharacterDescription(Id id) const {
    return GetText(Format("LOC_CHARACTER_{0}_DESCRIPTION", id));
}

std::string Localization::GetCharacterBio(Id id) const {
    return GetText(Format("LOC_CHARACTER_{0}_BIO", id));
}

// Here the id is that of the alignment and ends the key, so characters that share an alignment
// share one text.
std::string Localization::GetCharacterAlignment(Id id) const {
    return GetText(Format("LOC_CHARACTER_ALIGNMENT_{0}", id));
}

// The key says TYPE where the method says class; search the texts for LOC_CHARACTER_TYPE_.
std::string Localization::GetCharacterClass(Id id) const {
    return GetText(Format("LOC_CHARACTER_TYPE_{0}", id));
}

// The prefix is CHARACTERS, in the plural, unlike that of the character texts above.
std::string Localization::GetSkillName(std::string_view id) const {
    return GetText(Format("LOC_CHARACTERS_SKILL_{0}", id));
}

// Turns the number into the id that the content has for it and leaves the key to the overload
// above. It therefore needs the game's content, which the methods that only format a key do not.
std::string Localization::GetSkillName(int32_t number) const {
    return GetSkillName(Model::CharacterStats::SkillIdToString(number, Game().Content()));
}

// The key takes the stat in capitals, so renaming the enum value changes the key and its text has
// to be renamed too. The same goes for the other enums here.
std::string Localization::GetStatName(Model::StatName stat) const {
    return GetText(Format("LOC_STAT_NAME_{0}", Capitals(stat)));
}

std::string Localization::GetDamageTypeName(DamageName name) const {
    return GetText(Format("LOC_DAMAGE_NAME_{0}", Capitals(name)));
}

std::string Localization::GetMemoryName(Id id) const {
    return GetText(Format("LOC_MEMORY_{0}_TITLE", id));
}

// A memory has a separate text for each rarity: id 12 at rarity 3 reads LOC_MEMORY_12_PART3.
std::string Localization::GetMemoryStory(Id id, Id rarity) const {
    return GetText(Format("LOC_MEMORY_{0}_PART{1}", id, rarity));
}

std::string Localization::GetMemoryTagName(Id tag) const {
    return GetText(Format("LOC_MEMORY_TAG_{0}", tag));
}

std::string Localization::GetXPItemName(Id id) const {
    return GetText(Format("LOC_XPITEM_{0}_NAME", id));
}

std::string Localization::GetEvolutionMaterialType(Id level) const {
    return GetText(Format("LOC_EVOLUTION_MATERIAL_LEVEL_{0}", level));
}

// Goes by the name of the enum value; the overload for strings then puts it in capitals.
std::string Localization::GetCurrencyName(Model::CurrencyType id) const {
    return GetCurrencyName(EnumName(id));
}

// Accepts an id in any case, since it is put in capitals here: "gold" reads
// LOC_CURRENCY_GOLD_NAME.
std::string Localization::GetCurrencyName(std::string_view id) const {
    return GetText(Format("LOC_CURRENCY_{0}_NAME", Capitals(id)));
}

// The capitals are made here because the overload for strings puts its id into the key unchanged.
std::string Localization::GetCurrencyAmount(Model::CurrencyType id, int32_t amount) const {
    return GetCurrencyAmount(Capitals(id), amount);
}

// The id has to be in the case of the key already. The amount comes first, then a space and the
// name, in every language: 50 gives "50 " and the name. The name is the same text for 1 as for 50.
std::string Localization::GetCurrencyAmount(std::string_view id, int32_t amount) const {
    return Format("{0} {1}", amount, GetText(Format("LOC_CURRENCY_{0}_NAME", id)));
}

std::string Localization::GetGachaName(Id id) const {
    return GetText(Format("LOC_GACHA_{0}_NAME", id));
}

std::string Localization::GetGachaDescription(Id id) const {
    return GetText(Format("LOC_GACHA_{0}_DESCRIPTION", id));
}

std::string Localization::GetGachaShortDescription(Id id) const {
    return GetText(Format("LOC_GACHA_{0}_SHORT_DESCRIPTION", id));
}

// Products and pages take their ids in capitals, unlike the gacha texts above, so two ids that
// differ only in case would share a title.
std::string Localization::GetShopProductTitle(Id id) const {
    return GetText(Format("LOC_SHOP_PRODUCT_{0}_TITLE", Capitals(id)));
}

std::string Localization::GetShopPageTitle(Id id) const {
    return GetText(Format("LOC_SHOP_PAGE_{0}_TITLE", Capitals(id)));
}

// Title and description are keyed by the same case id, though the parameters have different names.
std::string Localization::GetCaseFileTitle(Id caseFileId) const {
    return GetText(Format("LOC_CASE_{0}_TITLE", caseFileId));
}

std::string Localization::GetCaseFileDescription(Id caseId) const {
    return GetText(Format("LOC_CASE_{0}_DESCRIPTION", caseId));
}

// Keyed by the difficulty alone, so cases of equal difficulty share this text.
std::string Localization::GetCaseFileDifficulty(Id difficulty) const {
    return GetText(Format("LOC_CASE_DIFFICULTY_{0}", difficulty));
}

std::string Localization::GetCaseTargetStatus(Model::SuspectConclusion status) const {
    return GetText(Format("LOC_CASE_TARGET_STATUS_{0}", Capitals(status)));
}

std::string Localization::GetTimedMissionName(Id id) const {
    return GetText(Format("LOC_MISSION_TIMED_{0}_NAME", id));
}

std::string Localization::GetTimedMissionDescription(Id id) const {
    return GetText(Format("LOC_MISSION_TIMED_{0}_DESCRIPTION", id));
}

std::string Localization::GetCampaignName(Id id) const {
    return GetText(Format("LOC_MISSION_CAMPAIGN_{0}_NAME", id));
}

// Needs both ids, as a mission's id counts only within its campaign: campaign 2 and mission 5 read
// LOC_MISSION_CAMPAIGN_2_MISSION_5_NAME. Swapped arguments still compile and ask for another
// mission.
std::string Localization::GetCampaignMissionName(Id campaignId, Id missionId) const {
    return GetText(Format("LOC_MISSION_CAMPAIGN_{0}_MISSION_{1}_NAME", campaignId, missionId));
}

// These missions are called GRIND in the keys.
std::string Localization::GetSoloClueMissionDescription(Id id) const {
    return GetText(Format("LOC_MISSION_GRIND_{0}_DESCRIPTION", id));
}

std::string Localization::GetSoloClueDifficulty(Id difficultyId) const {
    return GetText(Format("LOC_MISSION_DIFFICULTY_{0}", difficultyId));
}

std::string Localization::GetFTUEMissionDescription(Id id) const {
    return GetText(Format("LOC_MISSION_FTUE_{0}_DESCRIPTION", id));
}

// Each pair of dungeon and difficulty has a name of its own, with the dungeon first in the key.
std::string Localization::GetDailyDungeonName(Id dungeonId, Id difficultyId) const {
    return GetText(Format("LOC_MISSION_DAILY_{0}_{1}_NAME", dungeonId, difficultyId));
}

// Daily dungeons have their own difficulty texts, apart from LOC_MISSION_DIFFICULTY_ used for solo
// clues.
std::string Localization::GetDailyDungeonDifficulty(Id difficultyId) const {
    return GetText(Format("LOC_MISSION_DAILY_DIFFICULTY_{0}", difficultyId));
}

// The goal is put in capitals for both the name and the description, so the two keys differ only
// in NAME and DESC.
std::string Localization::GetMissionRequirementName(Id goal) const {
    return GetText(Format("LOC_UI_MISSION_REQUIREMENT_NAME_{0}", Capitals(goal)));
}

std::string Localization::GetMissionRequirementDesc(Id goal) const {
    return GetText(Format("LOC_UI_MISSION_REQUIREMENT_DESC_{0}", Capitals(goal)));
}

std::string Localization::GetDefeatTip(Id tipId) const {
    return GetText(Format("LOC_UI_DEFEAT_TIP_{0}", tipId));
}

std::string Localization::GetMapLocationTypeName(Model::MapLocationType typeId) const {
    return GetText(Format("LOC_LOCATIONS_TYPE_{0}", Capitals(typeId)));
}

// Takes the id of a single location despite the parameter's name, and leaves its case alone.
// `GetLoadingStepName` passes the name of a scene here, so scenes that are named while loading
// need a LOC_LOCATIONS_NAME_ key.
std::string Localization::GetMapLocationName(Id typeId) const {
    return GetText(Format("LOC_LOCATIONS_NAME_{0}", typeId));
}

std::string Localization::GetGuildAmbition(Model::GuildPurpose typeId) const {
    return GetText(Format("LOC_UI_GUILD_AMBITION_{0}", Capitals(typeId)));
}

// The key calls the way of joining a POLICY.
std::string Localization::GetGuildType(Model::GuildJoinType typeId) const {
    return GetText(Format("LOC_UI_GUILD_POLICY_{0}", Capitals(typeId)));
}

std::string Localization::GetGuildMemberRank(Model::GuildRank typeId) const {
    return GetText(Format("LOC_UI_GUILD_RANK_{0}", Capitals(typeId)));
}

std::string Localization::GetKillswitchTitle(Model::Killswitch::GameFeature feature) const {
    return GetText(Format("LOC_KILLSWITCH_{0}_TITLE", Capitals(feature)));
}

std::string Localization::GetKillswitchDescription(Model::Killswitch::GameFeature feature) const {
    return GetText(Format("LOC_KILLSWITCH_{0}_DESCRIPTION", Capitals(feature)));
}

// The feature goes in as `Format` writes it, without `Capitals`, so the key keeps that case.
std::string Localization::GetLevelupFeature(Model::LevelupFeature feature) const {
    return GetText(Format("LOC_UI_FEATURE_NAME_{0}", feature));
}

// Only the part before the first hyphen counts: "pt-BR" reads LOC_UI_LANGUAGE_PT, and so would any
// other region of that language. Without a hyphen `find` gives `npos` and the whole code is used,
// so "en" reads LOC_UI_LANGUAGE_EN.
std::string Localization::GetLanguageName(std::string_view language) const {
    return GetText(Format("LOC_UI_LANGUAGE_{0}", Capitals(language.substr(0, language.find('-')))));
}

std::string Localization::GetLoadingStepName(std::string_view stepName, std::string_view sceneName) const {
    // A step has up to two texts: the plain one, and one ending in _SCENE that takes the
    // location's name as its argument. With no scene the plain one is used, so no location is
    // looked up for an empty name.
    const std::string key = Format("LOC_LOADING_STEP_{0}", stepName);
    return sceneName.empty() ? GetText(key) : GetText(key + "_SCENE", GetMapLocationName(sceneName));
}

}  // namespace Velmora::UX
