/*
 * Puts a status's stats and skills on the context's target and takes them off again in reverse,
 * and makes deep copies of definitions.
 */
#include "model/character/effects/StatusEffect.h"

#include "model/character/stats/CharacterStats.h"
#include "model/combat/skills/Skill.h"

namespace Velmora::Model {

void StatusEffect::Apply(ISkillContext& context) const {
    CharacterStats& target = *context.Target;
    if (!context.IsReadOnly) target.Apply(Stats);
    target.ApplyDispel(context, DispelCategories);
    if (context.IsReadOnly) return;

    for (ISkill* skill : Skills) {
        // An id below 1 means that the skill replaces none.
        if (skill->ReplaceId() < 1) {
            target.AddSkill(Retain(*skill));
        } else {
            target.ReplaceSkill(skill->ReplaceId(), Retain(*skill));
        }
    }
}

void StatusEffect::Unapply(ISkillContext& context) const {
    if (context.IsReadOnly) return;
    CharacterStats& target = *context.Target;
    for (int i = Skills.Count() - 1; i >= 0; --i) target.RemoveSkill(Retain(*Skills[i]));
    target.Unapply(Stats);
    target.RefreshDispel();
}

void StatusEffect::CopyFrom(const StatusEffect& source, const SkillChain& inProgress) {
    // Built aside, so that the source may be this very status and a throw changes nothing.
    StatusEffect copy = source;
    copy.Graph = Graph;
    copy._copiedSkills = source.Skills.Select([&](const ISkill* granted) -> Shared<ISkill> {
        const Shared<Skill> skill = New<Skill>();
        // Each copied skill is the root of its own graph. The link is weak, so it does not keep
        // itself alive.
        skill->Graph = skill.Pointer();
        skill->CopyFrom(*granted, inProgress);
        return skill;
    });
    // The plain pointers must follow the new skills, which `_copiedSkills` owns.
    copy.Skills = copy._copiedSkills.Select(&Shared<ISkill>::Get);
    *this = std::move(copy);
}

}  // namespace Velmora::Model
