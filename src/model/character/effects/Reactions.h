#pragma once

#include "model/character/effects/ISkillContext.h"

/// What happens because a context's user has hit or damaged its target with a skill: the target's reactive skills fire,
/// and both lose the statuses of that very skill that last only until then.
namespace Velmora::Model::Reactions {

Steps ApplyOnBeingHit(Shared<ISkillContext> context, const ISkill& skill);
Steps ApplyOnDamageTaken(Shared<ISkillContext> context, const ISkill& skill);
/// Also follows damage that came to nothing.
Steps ApplyOnAllDamageTaken(Shared<ISkillContext> context, const ISkill& skill);

}  // namespace Velmora::Model::Reactions
