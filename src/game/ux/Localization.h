#pragma once

#include "core/Core.h"

namespace Lumo::Sdk {
class IContentManager;
}

namespace Velmora::Model {
namespace Killswitch {
enum class GameFeature : int32_t;
}
enum class CurrencyType : int32_t;
enum class GuildJoinType : int32_t;
enum class GuildPurpose : int32_t;
enum class GuildRank : int32_t;
enum class LevelupFeature : int32_t;
enum class MapLocationType : int32_t;
enum class StatName : int32_t;
enum class SuspectConclusion : int32_t;
enum class SystemMessageType : int32_t;
class ShopItemModel;
struct GachaBox;
struct StatListEntry;
}  // namespace Velmora::Model

namespace Velmora::UX {

/// Where screens get their texts: it knows how every kind of thing forms its key. Reach it with `Texts()`.
class Localization final : public Object {
public:
    enum class DamageName { DamageOverTime, HealOverTime, PhysicalDamageOverTime };
    /// A text or a number.
    using Id = const FormatArgument&;

    static Localization& Instance();

    /// Raised when a language is asked for, and again when its texts have arrived.
    Event<const std::string&> OnLocalizationLanguageChanged;

    bool LocalizationsLoaded() const;
    void ChangeLanguage(const std::string& language);
    void OnLocalizationLanguageChangedCallback(const std::string& language);

    /// Never throws: a missing key reads "###" and the key, and any other failure gives the empty text.
    template <Printable... Args>
    std::string GetText(std::string_view textId, const Args&... arguments) const {
        const std::initializer_list<FormatArgument> list{FormatArgument(arguments)...};
        return Fill(textId, list);
    }
    /// The same, with arguments gathered earlier.
    std::string Fill(std::string_view textId, std::span<const FormatArgument> arguments) const;
    /// With its placeholders. Throws while no texts are loaded.
    std::string GetUnformattedText(std::string_view textId) const;
    static bool IsMissing(std::string_view text) { return text.starts_with("###"); }

    // Characters and what they carry
    std::string GetCharacterName(Id id) const;
    std::string GetCharacterDescription(Id id) const;
    std::string GetCharacterBio(Id id) const;
    std::string GetCharacterAlignment(Id id) const;
    std::string GetCharacterClass(Id id) const;
    std::string GetSkillName(std::string_view id) const;
    std::string GetSkillName(int32_t number) const;
    std::string GetStatName(Model::StatName stat) const;
    std::string GetDamageTypeName(DamageName name) const;
    std::string GetMemoryName(Id id) const;
    std::string GetMemoryStory(Id id, Id rarity) const;
    std::string GetMemoryTagName(Id tag) const;
    std::string GetXPItemName(Id id) const;
    std::string GetEvolutionMaterialType(Id level) const;

    // The economy
    std::string GetCurrencyName(Model::CurrencyType id) const;
    std::string GetCurrencyName(std::string_view id) const;
    std::string GetCurrencyAmount(Model::CurrencyType id, int32_t amount) const;
    /// Unlike the other three, this takes the id in the letter case given.
    std::string GetCurrencyAmount(std::string_view id, int32_t amount) const;
    std::string GetGachaName(Id id) const;
    std::string GetGachaDescription(Id id) const;
    std::string GetGachaShortDescription(Id id) const;
    std::string GetShopProductTitle(Id id) const;
    std::string GetShopPageTitle(Id id) const;

    // Cases, missions and places
    std::string GetCaseFileTitle(Id caseFileId) const;
    std::string GetCaseFileDescription(Id caseId) const;
    std::string GetCaseFileDifficulty(Id difficulty) const;
    std::string GetCaseTargetStatus(Model::SuspectConclusion status) const;
    std::string GetTimedMissionName(Id id) const;
    std::string GetTimedMissionDescription(Id id) const;
    std::string GetCampaignName(Id id) const;
    std::string GetCampaignMissionName(Id campaignId, Id missionId) const;
    std::string GetSoloClueMissionDescription(Id id) const;
    std::string GetSoloClueDifficulty(Id difficultyId) const;
    std::string GetFTUEMissionDescription(Id id) const;
    std::string GetDailyDungeonName(Id dungeonId, Id difficultyId) const;
    std::string GetDailyDungeonDifficulty(Id difficultyId) const;
    /// These two take an `HVTMissionSharedModel::GoalId`.
    std::string GetMissionRequirementName(Id goal) const;
    std::string GetMissionRequirementDesc(Id goal) const;
    std::string GetDefeatTip(Id tipId) const;
    std::string GetMapLocationTypeName(Model::MapLocationType typeId) const;
    std::string GetMapLocationName(Id typeId) const;

    // Guilds and the application
    std::string GetGuildAmbition(Model::GuildPurpose typeId) const;
    std::string GetGuildType(Model::GuildJoinType typeId) const;
    std::string GetGuildMemberRank(Model::GuildRank typeId) const;
    std::string GetKillswitchTitle(Model::Killswitch::GameFeature feature) const;
    std::string GetKillswitchDescription(Model::Killswitch::GameFeature feature) const;
    std::string GetLevelupFeature(Model::LevelupFeature feature) const;
    /// The variants of a language share one name.
    std::string GetLanguageName(std::string_view language) const;
    std::string GetLoadingStepName(std::string_view stepName, std::string_view sceneName = {}) const;

    // Texts put together from the tables (texts/ComposedTexts.cpp)
    /// Fills {c0} chance, {d0} duration, {v0} value, {dp0} damage, {ph0} healing and {ap0} piercing from the skill's
    /// first effect, {c1} from its second, and so on. Throws when a row is missing.
    std::string GetSkillDescription(const std::string& id, float attackStat, const Lumo::Sdk::IContentManager& content);
    /// As "+15% Attack".
    std::string GetStatEntry(const Model::StatListEntry& entry) const;
    std::string GetGachaBoxItemAmount(const Model::GachaBox& box) const;
    /// These two give a line for everything that may come out.
    std::string GetDescriptionOfGachaContent(const Model::GachaBox& box) const;
    std::string GetDescriptionOfShopProduct(const Model::ShopItemModel& item) const;
    /// Throws when the message lacks an item that its type needs.
    std::string GetSystemMessage(Model::SystemMessageType type, const std::string& senderName,
                                 const std::string& targetName, const List<std::string>& items) const;

private:
    /// Skill descriptions in the present language, by skill and attack value.
    OrderedMap<std::string, std::string> _cachedEntries;
};

ENUM_NAMES(Localization::DamageName, DamageOverTime, HealOverTime, PhysicalDamageOverTime);

}  // namespace Velmora::UX

namespace Velmora {

inline UX::Localization& Texts() {
    return UX::Localization::Instance();
}

}  // namespace Velmora
