/*
 * Puts a status on a unit: lowers its chance by the target's resistance, rolls, then lets it act
 * at once or stores it as its stacking mode demands. The work is split into steps that the caller
 * draws, and reactions to a hit run among them. Numbers come from the context in a fixed order of
 * resistance, attack, hit callback and defence, so moving a draw changes every later result. A
 * read-only context takes the same path but leaves the stored instances and combined stats alone.
 */
#include "model/character/effects/ActiveStatusEffect.h"

#include "model/character/effects/StatusEffect.h"
#include "model/character/stats/CharacterStats.h"

namespace Velmora::Model {
namespace {

using Mode = StatusEffect::StackingModes;
using Trigger = StatusEffect::TriggerType;

struct Resistance {
    StatName Against;
    StatName Stat;
};

// A status is resisted when its own stats contain the first name; the target's stat of the second
// name is then taken off the chance.
constexpr Resistance c_resistances[] = {
    {StatName::DamageOverTime, StatName::BleedResistance},
    {StatName::ConfusedDuration, StatName::ConfuseResistance},
    {StatName::DisabledDuration, StatName::StunResistance},
};

/// A certain status cannot be resisted.
FixedPoint ChanceAfterResistance(FixedPoint chance, const StatusEffect& effect, const CharacterStats& target) {
    // The range is tested again for each row: 0.5 less 0.2 leaves 0.3, a further 0.4 gives -0.1,
    // and there the reductions end.
    for (const auto& [against, stat] : c_resistances) {
        if (chance > 0 && chance < 1 && effect.Stats.Contains(against)) chance -= target[stat].Value;
    }
    return chance;
}

/// A stored status draws its roll even when it is not needed; a direct one does not.
bool RollResisted(const StatusApplication& application) {
    const bool canFail = !application.Context.IsReadOnly && application.Chance < 1;
    if (!canFail && application.Effect.Trigger == Trigger::ApplyDirect) return false;
    const FixedPoint roll = application.Context.Random();
    // With a chance of 0.3, a roll of 0.45 resists and a roll of 0.3 does not. In an estimate the
    // number is drawn but decides nothing.
    return canFail && roll > application.Chance;
}

bool LandsAsHit(const StatusEffect& effect) {
    return effect.Trigger != Trigger::None && effect.Trigger != Trigger::ApplyOnExpire;
}

Damage RollAttack(ISkillContext& context, const StatusEffect& effect) {
    Damage damage = effect.Damage;
    damage.ApplyAttack(context.Random(), *context.User, context.Target.Get());
    // Healing counts as negative direct damage. It comes off after the attack, so the attacker's
    // stats do not scale it: 1000 maximum health and a factor of 0.1 take off 100.
    damage.Direct -= context.Target->MaxHealth * effect.ProportionalHeal;
    return damage;
}

Steps Deal(const StatusApplication& application, Damage& damage) {
    ISkillContext& context = application.Context;
    // Changes the caller's damage in place, so the callback below is told the amount after
    // defence.
    damage.ApplyDefence(context.Random(), *context.Target);
    for (Step step : context.ApplyDamage(damage)) co_yield step;
    application.Callbacks.OnDamageApplied(context, damage);
}

Steps ApplyDirect(const StatusApplication& application) {
    ISkillContext& context = application.Context;
    // Drawn before the hit callback, whose reactions may draw numbers of their own.
    Damage damage = RollAttack(context, application.Effect);
    for (Step step : application.Callbacks.OnTriggerHit(context)) co_yield step;
    context.ApplyStatusEffect(application.Chance, application.Effect);
    if (!damage.IsZero()) {
        for (Step step : Deal(application, damage)) co_yield step;
    }
    co_yield {};
}

/// Sets everything but the instance's damage.
void Fill(EffectInstance& instance, const StatusApplication& application) {
    const ISkillContext& context = application.Context;
    instance.Source = context.User;
    instance.SourceTeam = context.UserTeam;
    instance.TargetTeam = context.TargetTeam;
    instance.StatusEffect = Retain(application.Effect);
    instance.RemainingDuration = application.Duration;
    // The total leaves out the attacker's stats, as the one in `FindOutranked` does, so that the
    // two can be compared.
    instance.TotalDamage = application.Effect.Damage.AbsoluteTotal();
    instance.TotalStats = application.Effect.Stats.GetAbsoluteTotal(*context.Target);
}

}  // namespace

// `_adjustedDamage` is not copied, since `InsertEffect` writes it afresh before reading it.
void ActiveStatusEffect::CopyFrom(const ActiveStatusEffect& source) {
    Id = source.Id;
    StackingId = source.StackingId;
    Effects.CopyFrom(source.Effects);
    EffectsIndex = source.EffectsIndex;
    CombinedDuration = source.CombinedDuration;
    CombinedStats = source.CombinedStats;
}

// The application is taken by value because its chance is rewritten and the sequences started here
// refer to this copy until they end.
Steps ActiveStatusEffect::ApplyEffect(StatusApplication application) {
    ISkillContext& context = application.Context;
    const StatusEffect& effect = application.Effect;
    const bool isDirect = effect.Trigger == Trigger::ApplyDirect;
    if (!isDirect && effect.StackingLimit < 1) co_return;

    application.Chance = ChanceAfterResistance(application.Chance, effect, *context.Target);
    if (RollResisted(application)) {
        // The context still hears of a resisted status, and no stacking group is opened for it.
        context.ApplyStatusEffect(0, effect);
        co_yield {};
        co_return;
    }
    Steps landing =
        isDirect ? ApplyDirect(application) : context.Target->FindOrOpenActiveEffect(effect).Stack(application);
    for (Step step : landing) co_yield step;
}

Steps ActiveStatusEffect::Stack(const StatusApplication& application) {
    switch (application.Effect.StackingMode) {
        case Mode::None:
        case Mode::Replace: return StackInOrder(application);
        case Mode::KeepLongestDurations:
        case Mode::KeepHighestValues: return StackByRank(application);
    }
    return {};
}

Steps ActiveStatusEffect::StackInOrder(const StatusApplication& application) {
    // In the mode `None` a full group stays as it is, and only the empty step at the end is given.
    if (EffectsCount() < application.Effect.StackingLimit) {
        for (Step step : AddEffect(application)) co_yield step;
        EffectsIndex = EffectsCount();
    } else if (application.Effect.StackingMode == Mode::Replace) {
        // After an add the index equals the count, one past the end, so with three instances 3 % 3
        // gives 0. The count is not zero here, because it has reached a limit that `ApplyEffect`
        // requires to be at least 1.
        EffectsIndex %= EffectsCount();
        for (Step step : ReplaceEffect(application, EffectsIndex)) co_yield step;
        EffectsIndex = EffectsCount();
    }
    co_yield {};
}

Steps ActiveStatusEffect::StackByRank(const StatusApplication& application) {
    const int32_t outranked = FindOutranked(application);
    if (outranked < 0) {
        for (Step step : AddEffect(application)) co_yield step;
        EffectsIndex = EffectsCount();
        co_return;
    }
    // The first outranked instance marks the place: with durations 5 and 3, a new 4 finds index 1
    // and goes between them if the limit allows; otherwise it takes over that instance.
    const bool hasRoom = EffectsCount() < application.Effect.StackingLimit;
    for (Step step : hasRoom ? InsertEffect(application, outranked) : ReplaceEffect(application, outranked)) {
        co_yield step;
    }
    co_yield {};
}

int32_t ActiveStatusEffect::FindOutranked(const StatusApplication& application) const {
    const StatusEffect& effect = application.Effect;
    if (effect.StackingMode == Mode::KeepLongestDurations) {
        return Effects.FindIndex(
            [&](const EffectInstance& old) { return old.RemainingDuration < application.Duration; });
    }
    const FixedPoint damage = effect.Damage.AbsoluteTotal();
    const FixedPoint stats = effect.Stats.GetAbsoluteTotal(*application.Context.Target);
    // Either total is enough, and a tie in both outranks nothing: damage 10 against 10 with stats
    // 5 against 3 still wins.
    return Effects.FindIndex(
        [&](const EffectInstance& old) { return damage > old.TotalDamage || stats > old.TotalStats; });
}

Steps ActiveStatusEffect::AddEffect(const StatusApplication& application) {
    // An `ApplyOncePerEveryTurn` status that is added here is stored without dealing its damage at
    // once.
    return InsertEffect(application, EffectsCount(), application.Effect.Trigger != Trigger::ApplyOncePerEveryTurn);
}

Steps ActiveStatusEffect::InsertEffect(const StatusApplication& application, int32_t index, bool dealsDamage) {
    ISkillContext& context = application.Context;
    const StatusEffect& effect = application.Effect;

    // The instance gets its copy of this before `Deal` takes the defence off, so the stored damage
    // can meet the holder's defence later.
    _adjustedDamage = RollAttack(context, effect);
    if (!context.IsReadOnly) {
        EffectInstance& instance = Effects.TakeAt(index);
        instance.Damage = _adjustedDamage;
        Fill(instance, application);
    }
    if (LandsAsHit(effect)) {
        for (Step step : application.Callbacks.OnTriggerHit(context)) co_yield step;
    }
    context.ApplyStatusEffect(application.Chance, effect);
    if (!context.IsReadOnly) CombinedStats.Add(effect.Stats);
    if (dealsDamage && LandsAsHit(effect) && !_adjustedDamage.IsZero()) {
        for (Step step : Deal(application, _adjustedDamage)) co_yield step;
    }
    if (!context.IsReadOnly) RecalculateCombinedDuration();
}

Steps ActiveStatusEffect::ReplaceEffect(const StatusApplication& application, int32_t index) {
    ISkillContext& context = application.Context;
    const StatusEffect& effect = application.Effect;

    EffectInstance& instance = InstanceAt(index);
    // The old status is taken back first, because `Fill` overwrites the pointer that both this
    // call and the subtraction need.
    context.UnapplyStatusEffect(*instance.StatusEffect);
    if (!context.IsReadOnly) {
        CombinedStats.Subtract(instance.StatusEffect->Stats);
        Fill(instance, application);
    }
    // A replacement that counts as a hit is stored but never applied. The service plays it the same way.
    if (LandsAsHit(effect)) {
        for (Step step : application.Callbacks.OnTriggerHit(context)) co_yield step;
        co_yield {};
        co_return;
    }
    if (!context.IsReadOnly) CombinedStats.Add(effect.Stats);
    context.ApplyStatusEffect(application.Chance, effect);
    if (!context.IsReadOnly) RecalculateCombinedDuration();
}

}  // namespace Velmora::Model
