/*
 * Decides whether an effect may be aimed at a unit, and copies effects so that the copy owns its
 * statuses. Taunts are weighed before stealth, and the effect's own condition comes last.
 */
#include "model/character/effects/SkillEffect.h"

#include "model/character/effects/ISkill.h"
#include "model/character/stats/CharacterStats.h"

namespace Velmora::Model {

bool AnyoneTaunts(const StatsTeam& side, bool deadCount) {
    return side.Any([&](const Shared<CharacterStats>& unit) {
        return unit->HasEffectOn(StatName::TauntDuration) && (deadCount || unit->IsAlive());
    });
}

bool IsHiddenAmong(const CharacterStats& target, const StatsTeam& side, bool deadCount) {
    return target.HasStealth() && side.Any([&](const Shared<CharacterStats>& unit) {
        return !unit->HasStealth() && (deadCount || unit->IsAlive());
    });
}

bool SkillEffect::CanApply(const SkillParties& parties) const {
    const CharacterStats& target = *parties.Target;
    const bool reachesDead = HasTargets(EffectTargets::Dead);
    if (!reachesDead && !target.IsAlive()) return false;

    if (const Shared<StatsTeam>& side = parties.TargetTeam) {
        // Taunts bind only across sides. A taunting target passes even when stealthed, since the
        // stealth test is then skipped.
        if (side != parties.UserTeam && AnyoneTaunts(*side, reachesDead)) {
            if (!target.HasEffectOn(StatName::TauntDuration)) return false;
        } else if (!HasTargets(EffectTargets::Stealth) && IsHiddenAmong(target, *side, reachesDead)) {
            return false;
        }
    }
    return SkillExpression::EvaluateBoolean(Condition, true, parties);
}

void SkillEffect::CopyFrom(const SkillEffect& source, const SkillChain& inProgress) {
    // The work is done on a local copy, so a throw from the nested copying leaves this effect as
    // it was.
    SkillEffect copy = source;
    if (copy.ProxySkill) copy._sharedProxySkill = Retain(*copy.ProxySkill);
    for (StatusEffect& status : copy.ApplyStatusEffects) {
        // `StatusEffect::CopyFrom` keeps the graph of the status it fills, which here would still
        // be the source's.
        status.Graph.reset();
        status.CopyFrom(status, inProgress);
    }
    *this = std::move(copy);
}

}  // namespace Velmora::Model
