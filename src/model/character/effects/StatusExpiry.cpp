/*
 * Ages the instances of one status group, lets them act again and removes them. A turn's start
 * lowers durations and repeats the effects that act every turn, and its end removes the instances
 * that stand at 0. Removals here all go through `RemoveEffect`, which undoes or expires the
 * instance before dropping it from the pool. Under a read-only context the instances stay in the
 * group.
 */
#include "core/ScopeExit.h"
#include "model/character/effects/ActiveStatusEffect.h"
#include "model/character/effects/StatusEffect.h"
#include "model/character/stats/CharacterStats.h"

namespace Velmora::Model {

using Trigger = StatusEffect::TriggerType;

EffectInstance& ActiveStatusEffect::InstanceAt(int32_t index) {
    if (index < 0 || index >= EffectsCount()) throw Exception("Effect index out of range in UnapplyEffect");
    return Effects[index];
}

void ActiveStatusEffect::RemoveEffect(ISkillContext& context, int32_t index) {
    EffectInstance& instance = InstanceAt(index);
    // Keeps the definition alive through whatever the removal sets off.
    const Shared<const StatusEffect> effect = instance.StatusEffect;
    // An expiry applies the status once more, and its dispel can come back to this same instance.
    // Throwing ends what would otherwise recurse without end.
    if (instance.IsBeingRemoved) {
        throw InvalidOperationException("Status effect dispels itself on expiry: " + effect->Id);
    }
    instance.IsBeingRemoved = true;
    // Clears the mark on every way out, exceptions included. The reference is still good after the
    // drop, because pool elements do not move and dropped ones are kept.
    const ScopeExit done([&] { instance.IsBeingRemoved = false; });

    if (!context.IsReadOnly) CombinedStats.Subtract(effect->Stats);
    if (effect->Trigger == Trigger::ApplyOnExpire) {
        Expire(context, instance);
    } else if (effect->Trigger != Trigger::None && effect->Trigger != Trigger::ApplyDirect) {
        context.UnapplyStatusEffect(*effect);
    }
    if (context.IsReadOnly) return;

    // Not `index`: an expiry may have dispelled other instances of this group.
    Effects.Drop(Effects.IndexOf(instance));
    // The pool keeps a dropped element's contents, so its pointers are cleared by hand.
    instance.StatusEffect = nullptr;
    instance.Source = nullptr;
    instance.SourceTeam = instance.TargetTeam = nullptr;
    RecalculateCombinedDuration();
}

void ActiveStatusEffect::UnapplyMatching(ISkillContext& context, const EffectFilter& filter) {
    for (int i = 0; i < EffectsCount();) {
        const bool matches = filter(Effects[i]);
        if (matches) RemoveEffect(context, i);
        // A removal puts the last instance at `i`, which must then be tested itself: of three,
        // removing 0 brings the former 2 to 0. A read-only context removes nothing, so the walk
        // has to step on or it would never end.
        if (!matches || context.IsReadOnly) ++i;
    }
}

void ActiveStatusEffect::UnapplyAll(ISkillContext& context) {
    UnapplyMatching(context, [](const EffectInstance&) { return true; });
}

void ActiveStatusEffect::UpdateUnitTurnStart(ISkillContext& context, bool ownTurn) {
    CombinedDuration = -1;
    // The count is read anew each time, since acting again may change the group.
    for (int i = 0; i < EffectsCount(); ++i) {
        EffectInstance& instance = Effects[i];
        const Trigger trigger = instance.StatusEffect->Trigger;
        const bool everyTurn = trigger == Trigger::ApplyOncePerEveryTurn;
        // Stops at 0, and a negative duration is left alone. A duration of 2 becomes 1, then 0,
        // and the next turn end removes it.
        if ((ownTurn || everyTurn) && instance.RemainingDuration > 0) instance.RemainingDuration -= 1;
        CombinedDuration = FixedPoint::Max(CombinedDuration, instance.RemainingDuration);
        if (everyTurn || (ownTurn && trigger == Trigger::ApplyOncePerTurn)) ActAgain(context, instance);
    }
}

void ActiveStatusEffect::UpdateUnitTurnEnd(ISkillContext& context) {
    UnapplyMatching(context, [](const EffectInstance& instance) { return instance.RemainingDuration == 0; });
    RecalculateCombinedDuration();
}

void ActiveStatusEffect::Expire(ISkillContext& context, const EffectInstance& instance) {
    // The status goes on before the damage is worked out, so its stats are already in place when
    // defence is applied.
    context.ApplyStatusEffect(1, *instance.StatusEffect);
    context.ApplyDamage(DamageAfterDefence(context, instance)).RunToEnd();
}

void ActiveStatusEffect::ActAgain(ISkillContext& context, const EffectInstance& instance) {
    const Shared<const StatusEffect> effect = instance.StatusEffect;
    context.ApplyStatusEffect(1, *effect);
    if (!context.IsReadOnly) CombinedStats.Add(effect->Stats);

    // Defence is worked out in the context as given, before the scope below puts the instance's
    // source in the user's place.
    const Damage& damage = DamageAfterDefence(context, instance);
    const Shared<ISkillContext> inSourcesName =
        context.EnterScope({Share(instance.Source.Get()), Share(instance.SourceTeam.Get()), context.Target,
                            context.TargetTeam, context.NonTargetTeam});
    inSourcesName->ApplyDamage(damage).RunToEnd();
}

const Damage& ActiveStatusEffect::DamageAfterDefence(ISkillContext& context, const EffectInstance& instance) {
    // Defence is applied to a copy, so the instance keeps its raw damage for the next time. The
    // returned reference is good only until the next call on this group.
    _adjustedDamage = instance.Damage;
    _adjustedDamage.ApplyDefence(context.Random(), *context.Target);
    return _adjustedDamage;
}

void ActiveStatusEffect::RecalculateCombinedDuration() {
    // The longest remaining duration wins, so 3, 0 and -1 give 3. An empty group is left at -1.
    CombinedDuration = -1;
    for (const auto& instance : Effects.InUse()) {
        CombinedDuration = FixedPoint::Max(CombinedDuration, instance->RemainingDuration);
    }
}

}  // namespace Velmora::Model
