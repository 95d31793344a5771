/*
 * Carries out what follows from a hit or from damage on both units of a context. Each entry point
 * takes a depth counter on the unit concerned, so a reaction that sets off the same kind again on
 * that unit is passed over instead of recursing. The helpers act on the context's user, so work
 * for the target's side runs in a reversed context. A status ends only when its trigger fits the
 * moment and it belongs to the skill that struck.
 */
#include "model/character/effects/Reactions.h"

#include "model/character/effects/ISkill.h"
#include "model/character/effects/SkillEffect.h"
#include "model/character/stats/CharacterStats.h"

namespace Velmora::Model::Reactions {
namespace {

using Until = StatusEffect::TriggerType;

/// Counts a reaction as running, and tests true unless one of its kind was running on the unit already.
class Reacting {
public:
    // The count rises even when this is not the first, so that the destructor's decrement
    // balances. From 0 the outer one tests true and leaves 1, a nested one tests false and leaves
    // 2, and both together return it to 0.
    explicit Reacting(int32_t& depth) : _depth(depth), _isFirst(depth++ == 0) {}
    // A copy would lower the count a second time.
    Reacting(const Reacting&) = delete;
    ~Reacting() { --_depth; }

    explicit operator bool() const { return _isFirst; }

private:
    int32_t& _depth;
    bool _isFirst;
};

// Statuses are compared by address, so an equal status from a copy of the skill does not match.
bool SkillHasEffect(const ISkill& skill, const StatusEffect& status) {
    return skill.Effects().Any([&](const SkillEffect& effect) {
        return effect.ApplyStatusEffects.Any([&](const StatusEffect& own) { return &own == &status; });
    });
}

/// Removes from the context's user those statuses of the skill that last until this moment.
void EndStatuses(ISkillContext& context, Until moment, const ISkill& skill) {
    CharacterStats::UnapplyMatchingStatusEffects(context, [moment, &skill](const EffectInstance& instance) {
        return instance.StatusEffect->Trigger == moment && SkillHasEffect(skill, *instance.StatusEffect);
    });
}

/// A reaction pays its energy if it can, and fires either way.
Steps ApplyMatchingSkills(ISkillContext& context, SkillTriggerType trigger) {
    CharacterStats& user = *context.User;
    // A reaction can change the list that is being walked. With 3 slots at first, a list that
    // grows to 4 is still walked to 3, and one that shrinks to 2 stops at 2.
    const int slotsAtFirst = user.Skills.Count();
    for (int i = 0; i < std::min(slotsAtFirst, user.Skills.Count()); ++i) {
        // Held by a shared pointer, because the skill must outlive the pauses between steps even
        // if its slot is changed meanwhile.
        const Shared<ISkill> skill = user.Skills[i].CurrentSkill();
        if (skill->Trigger() != trigger) continue;
        skill->ApplyEnergyCost(user);
        for (Step step : context.ApplySkill(*skill, true)) co_yield step;
    }
}

}  // namespace

Steps ApplyOnBeingHit(Shared<ISkillContext> context, const ISkill& skill) {
    // The guard lives in the coroutine's frame, so the count stays raised while the steps are
    // paused.
    if (const Reacting hit{context->Target->Reactions.OnBeingHitDepth}) {
        const Shared<ISkillContext> reversed = context->EnterScope(context->Reversed());
        for (Step step : ApplyMatchingSkills(*reversed, SkillTriggerType::OnBeingHit)) co_yield step;
        // Ended only after the reactive skills, which therefore still run under these statuses.
        // `ApplyOnDamageTaken` does it the other way round.
        EndStatuses(*reversed, Until::ApplyUntilHit, skill);
    }
    if (const Reacting hitting{context->User->Reactions.OnHittingEnemyDepth}) {
        EndStatuses(*context, Until::ApplyUntilHittingEnemy, skill);
    }
}

Steps ApplyOnDamageTaken(Shared<ISkillContext> context, const ISkill& skill) {
    if (const Reacting dealing{context->User->Reactions.OnDamageDealtDepth}) {
        EndStatuses(*context, Until::ApplyUntilDamageDealt, skill);
    }
    if (const Reacting taking{context->Target->Reactions.OnDamageTakenDepth}) {
        const Shared<ISkillContext> reversed = context->EnterScope(context->Reversed());
        EndStatuses(*reversed, Until::ApplyUntilDamageTaken, skill);
        for (Step step : ApplyMatchingSkills(*reversed, SkillTriggerType::OnDamageTaken)) co_yield step;
    }
}

Steps ApplyOnAllDamageTaken(Shared<ISkillContext> context, const ISkill& skill) {
    if (const Reacting dealing{context->User->Reactions.ApplyOnAllDamageDealtDepth}) {
        EndStatuses(*context, Until::ApplyUntilAllDamageDealt, skill);
    }
    if (const Reacting taking{context->Target->Reactions.OnApplyUntilAllDamageTakenDepth}) {
        // The temporary scope lasts until the end of this statement, which covers the whole call.
        EndStatuses(*context->EnterScope(context->Reversed()), Until::ApplyUntilAllDamageTaken, skill);
    }
    // Nothing above yields, and without this the function would not be a coroutine.
    co_yield {};
}

}  // namespace Velmora::Model::Reactions
