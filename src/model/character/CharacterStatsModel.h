#pragma once

#include "model/character/effects/SkillTypes.h"
#include "model/character/stats/StatValue.h"
#include "model/combat/skills/SkillModel.h"

namespace Velmora::Model {

class CharacterMemoryContainerModel;
class CharacterStats;
struct SkillParties;
struct StatList;

/// A character's stat block and skills, built from the tables whenever they are needed.
class CharacterStatsModel : public Model {
public:
    /// Absent until `Init`, which makes a new block each time: a battle keeps the one that it began with.
    Shared<CharacterStats> Stats;
    List<SkillModel> Skills;

    void Init(int32_t level, int32_t rarity, const std::string& id, const IContentManager& content,
              const CharacterMemoryContainerModel& memories, bool leaderSkillsUnlocked,
              const StatOverrides& statOverrides = {});

    /// These two write into the existing block.
    void UpdateStats(int32_t level, int32_t rarity, const std::string& id, const IContentManager& content,
                     const CharacterMemoryContainerModel& memories, bool leaderSkillsUnlocked);
    /// A sparring partner at half health, made from the level curve alone.
    void UpdateDummyStats(int32_t level, int32_t rarity, const IContentManager& content,
                          const CharacterMemoryContainerModel& memories, int32_t alignment);

    void ApplyMemoryStats(const IContentManager& content, const CharacterMemoryContainerModel& memories);

    /// Appends the stat changes that a skill with that trigger would make, and those of the `OnUseSkill` and
    /// `OnBeingHit` skills that it grants. Throws when a skill grants itself.
    static void AddStatsFromSkill(StatList& list, const SkillParties& parties, const ISkill& skill,
                                  SkillTriggerType trigger);

    static void Describe(TypeBuilder<CharacterStatsModel>& type);

private:
    void LoadSkills(const List<std::string>& ids, const IContentManager& content);

    List<StatOverride> _statOverrides;
};

}  // namespace Velmora::Model
