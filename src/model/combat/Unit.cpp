/*
 * Lists the stored fields of units and sides, and keeps a unit's `Skills` current by listening to
 * its stat block for skills added, replaced or removed.
 */
#include "model/combat/Unit.h"

#include "core/types/Describe.h"

namespace Velmora::Model {

DESCRIBE(Unit) {
    type.FIELDS(Id, VisualId, Team, IndexWithinTeam, Index, Rarity, Level, PowerRating, CharacterModelRefId, Stats,
                LastTurnIndex, ActionClock);
}

DESCRIBE(Team) {
    type.FIELDS(IsPlayer, IsPlayerControlled, Index, Units, UnitStats, IsAlive);
}

void Unit::FollowGrantedSkills() {
    Stats->OnAddOrReplaceSkill.Add(this, &Unit::OnAddOrReplaceSkill);
    Stats->OnRemoveSkill.Add(this, &Unit::OnRemoveSkill);
}

void Unit::OnAddOrReplaceSkill(const CharacterStats& stats, const Shared<ISkill>& skill) {
    if (!skill) throw Exception("Skill is null, character: " + stats.CharacterId.ToString());
    // A `ReplaceId` below 1 means an extra skill, which goes to the end, so the indices of the
    // others hold.
    if (skill->ReplaceId() < 1) {
        Skills.Add(skill);
        return;
    }
    const int replaced = Skills.FindIndex([&](const Shared<ISkill>& own) { return own->Id() == skill->ReplaceId(); });
    // The new skill takes over the old one's index. If the skill to replace is absent, nothing is
    // added.
    if (replaced >= 0) Skills[replaced] = skill;
}

void Unit::OnRemoveSkill(const CharacterStats&, const Shared<ISkill>& skill) {
    Skills.Remove(skill);
}

}  // namespace Velmora::Model
