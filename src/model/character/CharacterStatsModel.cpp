/*
 * Builds a character's stat block from a table row multiplied by the curve for its level and
 * rarity, then lays the memory stats over it. Both updates keep one order: base values, skills,
 * memory stats, and current health last, because it is taken from the maximum that the earlier
 * steps have settled. They write through `Stats`, so `Init` has to run first. Overrides given to
 * `Init` are remembered and written again by `UpdateStats`, but not by `UpdateDummyStats`.
 */
#include "model/character/CharacterStatsModel.h"

#include "core/types/Describe.h"
#include "model/character/CharacterProgressionModel.h"
#include "model/character/effects/ISkill.h"
#include "model/character/effects/SkillEffect.h"
#include "model/character/memories/CharacterMemoryContainerModel.h"
#include "model/character/stats/CharacterStats.h"
#include "model/content/CharacterTables.h"
#include "model/content/CombatTables.h"
#include "model/content/Config.h"

namespace Velmora::Model {
namespace {

/// The number of a character who has no row of the table.
constexpr int32_t c_dummyNumber = -1;

/// The table says "no limit" with a number that may be beyond the fixed-point range.
FixedPoint Saturated(float limit) {
    // The raw value is worked out here at 65536 to 1, so a limit of 1.5 becomes 98304.
    return FixedPoint::CreateWithInternalValue(Truncate<int64_t>(double{limit} * FixedPoint::Scale));
}

void SetLimits(CharacterStats& stats, const IContentManager& content) {
    const auto& limits = content.Table<StatLimitsList>();
    for (const auto& [name, number] : EnumTableOf(StatName{}).Entries()) {
        // A name without a stat in the block is skipped, but a stat without a row of limits stops
        // the update.
        if (!stats.Find(static_cast<StatName>(number))) continue;
        const Shared<StatLimits> row = limits.Find(name);
        if (!row) throw Exception(Format("Stat limit missing from kep, stat name: {0}", name));
        StatValue& stat = stats[static_cast<StatName>(number)];
        stat.MinValue = Saturated(row->MinValue);
        stat.MaxValue = Saturated(row->MaxValue);
    }
}

/// Each product is formed in single precision and only then converted.
void SetBaseValues(CharacterStats& stats, const Characters& row, int32_t number, const CharacterCurve& curve,
                   const Config& config) {
    stats.PreferredSequence = static_cast<SkillSequence>(row.PreferredSequence);
    stats.CharacterClass.Value = row.ClassId;
    stats.CharacterType.Value = row.TypeId;
    stats.CharacterId.Value = number;
    stats.Attack.Value = row.Attack * curve.Attack;
    stats.MaxHealth.Value = row.Health * curve.Health;
    stats.Energy.Value = row.InitialEnergy * curve.InitialEnergy;
    stats.MaxEnergy.Value = row.Energy * curve.Energy;
    stats.Defence.Value = row.Defence * curve.Defence;
    stats.Speed.Value = row.Speed * curve.Speed;
    stats.ArmorPiercing.Value = row.ArmorPiercing * curve.ArmorPiercing;
    stats.CriticalChance.Value = row.CriticalChance * curve.CriticalChance;
    stats.CriticalDamage.Value = row.CriticalDamage * curve.CriticalDamage;
    stats.CriticalDefenceChance.Value = row.CriticalDefenceChance * curve.CriticalDefenceChance;
    stats.CriticalDefenceFactor.Value = row.CriticalDefenceFactor * curve.CriticalDefenceFactor;
    // These start from zero again on each update. `Health` is left to the callers, since its
    // maximum may still change.
    stats.TurnCount.Value = stats.LastSkillId.Value = 0;
    stats.DefenceBase.Value = config.TestDef1;
    stats.DefenceMultiplier.Value = config.TestDef2;
}

// The alignment becomes the class id. The figures go through the curve like those of a real row:
// with an attack factor of 1.5, the 100 here gives 150.
Characters DummyRow(int32_t alignment) {
    Characters row;
    row.Id = ToText(c_dummyNumber);
    row.Skills = "Attack_Punch_0001";
    row.ClassId = alignment;
    row.TypeId = 1;
    row.PreferredSequence = static_cast<int32_t>(SkillSequence::Buff);
    row.Attack = 100;
    row.Health = 10000;
    row.InitialEnergy = row.Energy = 5;
    row.Speed = 10;
    row.CriticalDamage = row.CriticalDefenceFactor = 2;
    return row;
}

// Leader skills take the places of the first ordinary ones and leave the rest: A, B, C with leader
// skills X, Y gives X, Y, C. An empty first entry means that there are none to put in.
List<std::string> SkillIdsOf(const Characters& row, bool leaderSkillsUnlocked) {
    List<std::string> ids = row.GetSkills();
    if (!leaderSkillsUnlocked) return ids;
    const List<std::string> leaderIds = row.GetLeaderSkills();
    if (leaderIds.front().empty()) return ids;
    for (int i = 0; i < leaderIds.Count(); ++i) ids[i] = leaderIds[i];
    return ids;
}

void CollectStats(StatList& list, const SkillParties& parties, const ISkill& skill, SkillTriggerType trigger,
                  const SkillChain& inProgress) {
    // A skill has one trigger, so of the two calls below for a granted skill at most one gets past
    // this line, and nothing is counted twice.
    if (skill.Trigger() != trigger) return;
    // Each call hands a longer chain down and leaves its caller's alone, so two effects may grant
    // the same skill, while one that comes round to itself is caught.
    const SkillChain chain = inProgress.Enter(skill);
    for (const SkillEffect& effect : skill.Effects()) {
        // Granted skills are judged with the same parties as the outer skill, even those that
        // trigger on being hit.
        if (effect.Condition && !SkillExpression::EvaluateBoolean(effect.Condition, false, parties)) continue;
        for (const StatusEffect& status : effect.ApplyStatusEffects) {
            list.Entries.AddRange(status.Stats.Entries);
            for (const ISkill* granted : status.Skills) {
                CollectStats(list, parties, *granted, SkillTriggerType::OnUseSkill, chain);
                CollectStats(list, parties, *granted, SkillTriggerType::OnBeingHit, chain);
            }
        }
    }
}

}  // namespace

DESCRIBE(CharacterStatsModel) {
    type.Base<Model>().FIELDS(Stats, Skills);
}

void CharacterStatsModel::Init(int32_t level, int32_t rarity, const std::string& id, const IContentManager& content,
                               const CharacterMemoryContainerModel& memories, bool leaderSkillsUnlocked,
                               const StatOverrides& statOverrides) {
    // Without overrides in the call, those of an earlier `Init` stay in force.
    if (statOverrides) _statOverrides = *statOverrides;
    Stats = New<CharacterStats>(content);
    UpdateStats(level, rarity, id, content, memories, leaderSkillsUnlocked);
}

void CharacterStatsModel::UpdateStats(int32_t level, int32_t rarity, const std::string& id,
                                      const IContentManager& content, const CharacterMemoryContainerModel& memories,
                                      bool leaderSkillsUnlocked) {
    SetLimits(*Stats, content);
    const Characters& row = *content.Table<CharactersList>().Get(id);
    SetBaseValues(*Stats, row, CharacterStats::CharacterIdToFixedPoint(row.Id),
                  CharacterProgressionModel::GetCurve(level, rarity, content), GetConfig(content));
    // Overrides replace the base values but come before the memory stats, which are therefore
    // applied on top of a pinned number.
    for (const StatOverride& pinned : _statOverrides) (*Stats)[pinned.StatName] = pinned.StatValue;
    LoadSkills(SkillIdsOf(row, leaderSkillsUnlocked), content);
    ApplyMemoryStats(content, memories);

    const bool isHealthPinned =
        _statOverrides.Any([](const StatOverride& pinned) { return pinned.StatName == StatName::Health; });
    // A pinned `Health` keeps its number; otherwise the character starts at the maximum, memory
    // stats included.
    if (!isHealthPinned) Stats->Health.Value = Stats->MaxHealth;
}

void CharacterStatsModel::UpdateDummyStats(int32_t level, int32_t rarity, const IContentManager& content,
                                           const CharacterMemoryContainerModel& memories, int32_t alignment) {
    const Characters row = DummyRow(alignment);
    SetBaseValues(*Stats, row, c_dummyNumber, CharacterProgressionModel::GetCurve(level, rarity, content),
                  GetConfig(content));
    LoadSkills(row.GetSkills(), content);
    ApplyMemoryStats(content, memories);
    // With a health factor of 1 and no memory stats, 10000 gives 5000.
    Stats->Health.Value = Stats->MaxHealth.Value / 2;
}

void CharacterStatsModel::ApplyMemoryStats(const IContentManager& content,
                                           const CharacterMemoryContainerModel& memories) {
    Stats->Apply(memories.GetMemoryStats(content));
}

void CharacterStatsModel::AddStatsFromSkill(StatList& list, const SkillParties& parties, const ISkill& skill,
                                            SkillTriggerType trigger) {
    CollectStats(list, parties, skill, trigger, {});
}

void CharacterStatsModel::LoadSkills(const List<std::string>& ids, const IContentManager& content) {
    // The models are rebuilt, so references into the old list do not survive an update.
    Skills.clear();
    for (const std::string& id : ids) Skills.emplace_back().Init(id, content);
}

}  // namespace Velmora::Model
