/*
 * Stops recursive walks that return to a skill they are inside; each step extends a copy of the
 * chain, so sibling branches may share skills.
 */
#include "model/character/effects/SkillGraphNode.h"

#include "core/types/Describe.h"
#include "model/character/effects/ISkill.h"

namespace Velmora::Model {

DESCRIBE(ISkill) {}

SkillChain SkillChain::Enter(const ISkill& skill) const {
    if (Skills.Contains(&skill)) throw InvalidOperationException(Format("Skill {0} grants itself", skill.Id()));
    SkillChain inner = *this;
    inner.Skills.Add(&skill);
    return inner;
}

}  // namespace Velmora::Model
