/*
 * Builds a character from its table row and sub-models, raises its level and rarity, and rates its
 * power. Init fills in the identity, progression and memories but leaves the stats unbuilt;
 * UpdateStats builds them from the current level, rarity and memories. Upgrading, evolving and
 * choosing a memory do not rebuild the stats here, so a caller that needs fresh values calls
 * UpdateStats afterwards. Power combines weighted stats, skills and the memory bonuses that work
 * outside combat.
 */
#include "model/character/CharacterModel.h"

#include "core/types/Describe.h"
#include "model/character/CharacterStatsModel.h"
#include "model/character/XpItemModel.h"
#include "model/character/memories/CharacterMemoryContainerModel.h"
#include "model/character/stats/CharacterStats.h"
#include "model/content/CharacterTables.h"
#include "model/content/Config.h"
#include "model/content/MemoryTables.h"
#include "model/content/ProgressionTables.h"

namespace Velmora::Model {
namespace {

// A negative alignment marks an item that gives every character the same amount. Otherwise an item
// of alignment 2 gives AlignedXpAward to a character of alignment 2 and UnAlignedXpAward to one of
// alignment 1.
int32_t XpOf(const XpItems& item, int32_t characterAlignment) {
    if (item.Alignment < 0) return item.XpAwarded;
    return item.Alignment == characterAlignment ? item.AlignedXpAward : item.UnAlignedXpAward;
}

// The value depends on the memory's level and rarity, not on which bonus is being rated.
int32_t PowerOfOneBonus(const MemoryModel& memory, const IContentManager& content) {
    const auto matches = [&](const auto& row) { return row->Level == memory.Level && row->Rarity == memory.Rarity; };
    return content.Table<MemoriesPowerCurveList>()
        .Get(matches, "level {0}, rarity {1}", memory.Level, memory.Rarity)
        ->Value;
}

}  // namespace

DESCRIBE(CharacterModel) {
    type.Name("Velmora.Model.Character.CharacterModel")
        .Base<Model>()
        .FIELDS(Random, Id, VisualId, IsReserved, IsLeaderskillsUnlocked, Progression, MemoryContainer, StatsModel,
                ScrapReward, ScrapRewardAmount, IsLoaned);
}

Shared<CharacterModel> CharacterModel::CreateForBattle(ModelCommandContext& context, const std::string& id,
                                                       int32_t level, int32_t rarity,
                                                       const StatOverrides& statOverrides, bool isLoaned) {
    const Shared<CharacterModel> character = context.ModelService.Create<CharacterModel>();
    character->InitForBattle(context, id, level, rarity, statOverrides, isLoaned);
    return character;
}

void CharacterModel::InitForBattle(ModelCommandContext& context, const std::string& id, int32_t level, int32_t rarity,
                                   const StatOverrides& statOverrides, bool isLoaned) {
    // Made in separate statements because ids are taken in order of creation, and C++ does not fix
    // the order in which the arguments of one call are evaluated.
    const auto stats = context.ModelService.Create<CharacterStatsModel>();
    const auto progression = context.ModelService.Create<CharacterProgressionModel>();
    const auto memoryContainer = context.ModelService.Create<CharacterMemoryContainerModel>();
    Init(context, id, level, rarity, progression, memoryContainer, stats, statOverrides, isLoaned);
}

void CharacterModel::Init(ModelCommandContext& context, const std::string& id, int32_t level, int32_t rarity,
                          Shared<CharacterProgressionModel> progression,
                          Shared<CharacterMemoryContainerModel> memoryContainer, Shared<CharacterStatsModel> stats,
                          const StatOverrides& statOverrides, bool isLoaned) {
    // Set first, because the fallback for an unknown id draws from it.
    Random = RandomModel::FromTime(context.Time);
    const auto& characters = context.ContentManager.Table<CharactersList>();
    Shared<Characters> row = characters.Find(id);
    if (!row) row = Random->GetRandomElement(characters);

    // Taken from the row and not from the parameter, which may name no row. GetAlignment and
    // UnlockLeaderSkills look the character up by this id.
    Id = row->Id;
    VisualId = row->VisualId.empty() ? row->Id : row->VisualId;
    Progression = std::move(progression);
    Progression->Init(level, rarity);
    MemoryContainer = std::move(memoryContainer);
    MemoryContainer->Init(true);
    StatsModel = std::move(stats);
    _statOverrides = statOverrides;
    IsLoaned = isLoaned;
    // Needs both Id and the level set above. A character created at or beyond its unlock level
    // starts with its leader skills.
    UnlockLeaderSkills(context.ContentManager);
}

void CharacterModel::UpdateStats(const IContentManager& content) {
    StatsModel->Init(Progression->Level, Progression->Rarity, Id, content, *MemoryContainer, IsLeaderskillsUnlocked,
                     _statOverrides);
}

void CharacterModel::UpgradeCharacter(const List<Shared<XpItemModel>>& xpItems, int32_t characterAlignment,
                                      const IContentManager& content) {
    Progression->AddXp(XpFrom(xpItems, characterAlignment, content), content);
    // Comes after AddXp, which may have raised the level to the one that unlocks them.
    UnlockLeaderSkills(content);
}

int32_t CharacterModel::XpFrom(const List<Shared<XpItemModel>>& xpItems, int32_t characterAlignment,
                               const IContentManager& content) {
    int32_t amount = 0;
    for (const auto& item : xpItems) amount += XpOf(*content.Table<XpItemsList>().Get(item->Id), characterAlignment);
    return amount;
}

void CharacterModel::UnlockLeaderSkills(const IContentManager& content) {
    // The flag is set here but not cleared when the level is too low. With an unlock level of 10,
    // a character that reached 10 and then evolved back to level 1 keeps its leader skills.
    if (Progression->Level >= content.Table<CharactersList>().Get(Id)->LeaderSkillUnlock) IsLeaderskillsUnlocked = true;
}

void CharacterModel::EvolveCharacter() {
    // Init also sets the experience to 0, so any left over from the old rarity is dropped.
    Progression->Init(1, Progression->Rarity + 1);
}

void CharacterModel::ChooseMemory(Shared<MemoryModel> memory) {
    MemoryContainer->ChooseMemory(std::move(memory));
}

int32_t CharacterModel::GetAlignment(const IContentManager& content) const {
    return content.Table<CharactersList>().Get(Id)->ClassId;
}

FixedPoint CharacterModel::GetPowerRating(const IContentManager& content) {
    // Needed because the rating below dereferences Stats, which Init leaves unbuilt.
    if (!StatsModel->Stats) UpdateStats(content);
    return GetPowerRating(content, *StatsModel, MemoryContainer.Get());
}

FixedPoint CharacterModel::GetPowerRating(const IContentManager& content, const CharacterStatsModel& statsModel,
                                          const CharacterMemoryContainerModel* memoryContainer) {
    const Config& config = GetConfig(content);
    const CharacterStats& stats = *statsModel.Stats;
    // Each stat is multiplied by its weight from the config; critical damage and critical chance
    // are added first and share one weight.
    const FixedPoint statRating = stats.MaxHealth.Value * config.PLevelHealth +
                                  stats.Defence.Value * config.PLevelDefence +
                                  stats.Attack.Value * config.PLevelAttack + stats.Speed.Value * config.PLevelSpeed +
                                  (stats.CriticalDamage.Value + stats.CriticalChance.Value) * config.PLevelCritical;
    // Without a container, memories add 0 to the rating.
    const FixedPoint memoryRating = memoryContainer ? GetNonCombatMemoryPowerRating(content, *memoryContainer) : 0;
    return statRating + GetSkillPowerRating(config, statsModel) + memoryRating;
}

FixedPoint CharacterModel::GetSkillPowerRating(const Config& config, const CharacterStatsModel& statsModel) {
    // The first skill adds nothing: three skills count as two, while one or none counts as zero.
    // The limit at 0 keeps an empty list from lowering the rating.
    return FixedPoint(config.PLevelSkill) * std::max(0, statsModel.Skills.Count() - 1);
}

FixedPoint CharacterModel::GetNonCombatMemoryPowerRating(const IContentManager& content,
                                                         const CharacterMemoryContainerModel& memoryContainer) {
    FixedPoint rating;
    for (const Shared<MemoryModel>& memory : memoryContainer.GetAllMemories()) {
        for (const std::string& id : memory->GetStatBonusIds(content)) {
            const Shared<MemoryStatBonuses> bonus = content.Table<MemoryStatBonusesList>().Get(id);
            // A bonus counts only if it is both positive and outside combat. A memory with two
            // such bonuses adds its curve value twice.
            if (bonus->IsNOTCombat && bonus->PositiveEffect) rating += PowerOfOneBonus(*memory, content);
        }
    }
    return rating;
}

// A negative result puts this character first: rarity 4 against 3 gives 3 - 4 = -1. RefIds are 64
// bits wide, so they are compared and not subtracted, which could overflow the 32-bit result.
// RefId 9 against 5 gives 0 - 1 = -1.
int32_t CharacterModel::CompareTo(const CharacterModel& other) const {
    if (const int32_t byRarity = other.Progression->Rarity - Progression->Rarity) return byRarity;
    if (const int32_t byLevel = other.Progression->Level - Progression->Level) return byLevel;
    return (other.RefId > RefId) - (other.RefId < RefId);
}

std::string CharacterModel::ToString() const {
    return Format("CharacterModel, Id: {0}, Level: {1}, Rarity: {2}", Id, Progression->Level, Progression->Rarity);
}

ModelList CharacterModel::GetModels() const {
    return {Progression, MemoryContainer, StatsModel};
}

}  // namespace Velmora::Model
