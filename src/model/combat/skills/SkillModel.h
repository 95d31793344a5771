#pragma once

#include "model/Sdk.h"

namespace Velmora::Model {

class ISkill;

/// One of a character's skills, loaded from the tables together with every skill that it reaches.
struct SkillModel {
    OptionalText Id;
    /// Absent when the id has no row, and after a load from storage: only the id is stored.
    Shared<ISkill> Skill;

    /// Level and rarity select the growth curves that scale the stat changes of this skill's own effects.
    void Init(const std::string& id, const IContentManager& content, int32_t skillLevel = 0, int32_t skillRarity = 0);

    static void Describe(TypeBuilder<SkillModel>& type);
};

}  // namespace Velmora::Model
