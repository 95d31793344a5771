/*
 * Decides what a unit may do. `IsSkillUsable` judges one skill on one target, and the other
 * checks, the list of allowed moves and the random choice are all built on it. Apart from the
 * recorded targets and the draws from `InternalRandom`, nothing here changes the battle.
 */
#include "model/character/effects/SkillEffect.h"
#include "model/combat/CombatModel.h"

namespace Velmora::Model {
namespace {

using enum PrimaryTargets;

/// A confused unit takes friends for foes and foes for friends.
PrimaryTargets Confused(PrimaryTargets flags) {
    // The first match decides, so the order of the tests matters. `User` becomes `Enemy`, but
    // `Enemy` becomes `User | UserTeam`: a confused attacker may hit itself or a teammate. Bits
    // not named here, such as `Dead`, are kept.
    if (HasAny(flags, User)) return flags ^ (User | Enemy);
    if (HasAny(flags, Enemy)) return flags ^ (User | Enemy | UserTeam);
    if (HasAny(flags, UserTeam | EnemyTeam)) return flags ^ (UserTeam | EnemyTeam);
    return flags;
}

bool IsOnAimedSide(PrimaryTargets flags, const Unit& user, const Unit& target) {
    // Compares addresses, so both must be the battle's own units and not copies. The user itself
    // needs the `User` flag; `UserTeam` covers only its teammates.
    if (&target == &user) return HasAny(flags, User);
    return HasAny(flags, target.Team == user.Team ? UserTeam : Enemy | EnemyTeam);
}

/// By another's taunt or by its own stealth.
bool IsShielded(const Unit& target, const StatsTeam& side, const Unit& user, PrimaryTargets flags) {
    // A yes or no, not a number: whether dead units are taken into account below.
    const bool deadCount = HasAny(flags, Dead);
    // A taunt diverts only the other side's skills, and a unit that taunts stays open to them
    // unless stealth hides it.
    if (target.Team != user.Team && AnyoneTaunts(side, deadCount) &&
        !target.Stats->HasEffectOn(StatName::TauntDuration)) {
        return true;
    }
    return !HasAny(flags, Stealth) && IsHiddenAmong(*target.Stats, side, deadCount);
}

}  // namespace

bool CombatModel::IsSkillUsable(const Unit& user, const Unit& target, const ISkill& skill) const {
    if (!skill.CanApplyEnergyCost(*user.Stats)) return false;
    const bool isConfused = user.IsConfused();
    const PrimaryTargets flags = isConfused ? Confused(skill.PrimaryTarget()) : skill.PrimaryTarget();
    if (!IsOnAimedSide(flags, user, target)) return false;
    // A confused unit ignores taunts and stealth.
    if (!isConfused && IsShielded(target, *Teams[target.Team].UnitStats, user, flags)) return false;
    return skill.CanApplyAnyEffect(PartiesOf(user, target));
}

bool CombatModel::HasUsableSkill(const Unit& user, const Unit& target) const {
    return user.Skills.Any([&](const Shared<ISkill>& skill) { return IsSkillUsable(user, target, *skill); });
}

bool CombatModel::HasUsableSkill(const Unit& user) const {
    return Units.Any([&](const Shared<Unit>& target) { return HasUsableSkill(user, *target); });
}

bool CombatModel::CanAct(const Unit& unit) const {
    return unit.IsAlive() && !unit.IsDisabled() && !unit.Stats->IsDisabler() && HasUsableSkill(unit);
}

List<Move> CombatModel::GetAllowedMoves(const Unit& unit) const {
    List<Move> moves;
    for (int skill = 0; skill < unit.Skills.Count(); ++skill) {
        for (const Shared<Unit>& target : Units) {
            if (IsSkillUsable(unit, *target, *unit.Skills[skill])) moves.Add({target->Index, skill});
        }
    }
    return moves;
}

void CombatModel::UpdateAllowedTargets(const Unit& unit) {
    // Recorded even if no move follows, so the targets of an earlier turn do not linger.
    Record({.Type = ActionType::ClearTargets, .UnitIndex = unit.Index});
    for (const Move& move : GetAllowedMoves(unit)) {
        Record({.Type = ActionType::AddTarget,
                .UnitIndex = unit.Index,
                .SkillIndex = move.SkillIndex,
                .TargetIndex = move.TargetIndex});
    }
}

Optional<Move> CombatModel::SelectRandomSkillAndTarget(const Unit& attacker) {
    if (!CanAct(attacker)) return {};
    // Sides are tried in order, so an enemy is considered only if no skill can be used on the
    // player's side.
    for (const Team& team : Teams) {
        // The range includes the count, and is drawn for an empty side too.
        const int32_t count = team.Units.Count();
        // With 3 units the draw is 0 to 3, and the modulo below turns 3 into 0. A start of 2 tries
        // units 2, 0 and 1. Leaving out a draw would shift the later ones from this generator.
        const int32_t start = InternalRandom->GetRandomInRange(0, count);
        for (int i = 0; i < count; ++i) {
            const Unit& target = *team.Units[(start + i) % count];
            const int32_t skill = FindRandomUsableSkill(attacker, target);
            if (skill >= 0) return Move{target.Index, skill};
        }
    }
    return {};
}

int32_t CombatModel::FindRandomUsableSkill(const Unit& attacker, const Unit& target) {
    const int32_t count = attacker.Skills.Count();
    // Drawn anew for each target tried. The caller's `CanAct` has made sure that there is at least
    // one skill, so the range is not empty.
    const int32_t start = InternalRandom->GetRandomInRange(0, count - 1);
    for (int i = 0; i < count; ++i) {
        const int32_t skill = (start + i) % count;
        if (IsSkillUsable(attacker, target, *attacker.Skills[skill])) return skill;
    }
    return -1;
}

}  // namespace Velmora::Model
