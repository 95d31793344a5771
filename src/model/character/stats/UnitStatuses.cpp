/*
 * Manages the active statuses of a unit, held as groups of instances that share a stacking id or
 * an effect id. `ApplySkillEffect` adds statuses, while dispels and turn ends take instances out
 * and drop the groups left empty. One removal can set off another, so the loops that change the
 * groups go by index and read the count anew each round. `_dispelCategories` is a mask derived
 * from the instances and is rebuilt after a dispel.
 */
#include "model/character/effects/SkillEffect.h"
#include "model/character/stats/CharacterStats.h"

namespace Velmora::Model {
namespace {

bool HasNoDuration(const EffectInstance& instance) {
    return instance.StatusEffect->Trigger == StatusEffect::TriggerType::ApplyNoDuration;
}

bool HasInstanceFrom(const ActiveStatusEffect& group, const CharacterStats& source) {
    // Compares addresses, so a copy of the source does not match.
    return std::ranges::any_of(group.Effects.InUse(),
                               [&](const auto& instance) { return instance->Source == &source; });
}

}  // namespace

// The coroutine holds its own share of the context, which keeps it alive between steps. `effect`
// is only a reference and has to outlive them.
Steps CharacterStats::ApplySkillEffect(Shared<ISkillContext> context, const SkillEffect& effect,
                                       FixedPoint baseApplyChance, EffectCallbacks callbacks) {
    if (!SkillExpression::EvaluateBoolean(effect.Condition, true, *context)) co_return;

    const FixedPoint chance = baseApplyChance * effect.ApplyChance;
    const FixedPoint duration = effect.HasDuration ? effect.DurationInTurns : -1;
    for (const StatusEffect& status : effect.ApplyStatusEffects) {
        if (!context->Target->CanApplyCategories(status.Categories)) continue;
        for (Step step : ActiveStatusEffect::ApplyEffect({*context, status, chance, duration, callbacks})) {
            co_yield step;
        }
    }
    if (context->Target->ActiveStatusEffectsCount() > 0) {
        // The removal works on the context's `User`, so the context is reversed to reach the
        // target. It comes after the loop, so that statuses without duration have been applied
        // before they are removed.
        UnapplyMatchingStatusEffects(*context->EnterScope(context->Reversed()), HasNoDuration);
    }
}

int32_t CharacterStats::FindActiveEffect(const StatusEffect& effect) const {
    // A limit below 1 finds no group, so `FindOrOpenActiveEffect` would open a new one, and
    // `StackingLimitReached` reports the limit as reached.
    if (effect.StackingLimit < 1) return -1;
    return _activeStatusEffects.FindIndex([&](const ActiveStatusEffect& group) {
        // Effects 7 and 9 share a group if both have stacking id 3. With a stacking id of 0, only
        // the same effect joins the group.
        return effect.StackingId != 0 ? group.StackingId == effect.StackingId : group.Id == effect.Id;
    });
}

ActiveStatusEffect& CharacterStats::FindOrOpenActiveEffect(const StatusEffect& effect) {
    if (const int index = FindActiveEffect(effect); index >= 0) return _activeStatusEffects[index];
    ActiveStatusEffect& group = _activeStatusEffects.Take();
    // The group taken may have been used before, so its ids are overwritten and its old instances
    // dropped.
    group.Id = effect.Id;
    group.StackingId = effect.StackingId;
    group.Effects.DropAll();
    return group;
}

bool CharacterStats::StackingLimitReached(const StatusEffect& effect) const {
    const int index = FindActiveEffect(effect);
    return effect.StackingLimit < 1 ||
           (index >= 0 && _activeStatusEffects[index].EffectsCount() >= effect.StackingLimit);
}

bool CharacterStats::HasEffectOn(StatName name, const CharacterStats* source) const {
    for (const auto& group : _activeStatusEffects.InUse()) {
        const StatListEntry* entry = group->CombinedStats.Find(name);
        if (!entry) continue;
        if (!source) return !entry->IsEmpty();
        // A dead source does not count, even if its instances are still in the group.
        if (source->IsAlive() && HasInstanceFrom(*group, *source)) return true;
    }
    return false;
}

void CharacterStats::UnapplyMatchingStatusEffects(ISkillContext& context,
                                                  const ActiveStatusEffect::EffectFilter& filter) {
    // Acts on the context's `User`, whichever unit the method is called on; `ApplyDispel` calls
    // `RemoveMatching` directly and so acts on its own unit.
    context.User->RemoveMatching(context, filter);
}

void CharacterStats::RemoveMatching(ISkillContext& context, const ActiveStatusEffect::EffectFilter& filter) {
    // `i` advances only past a group that keeps instances. After a drop another group may stand at
    // this position and has to be looked at too.
    for (int i = 0; i < _activeStatusEffects.Count();) {
        ActiveStatusEffect& group = _activeStatusEffects[i];
        group.UnapplyMatching(context, filter);
        if (group.EffectsCount() > 0) {
            ++i;
        } else if (const int position = _activeStatusEffects.IndexOf(group); position >= 0) {
            // Not `i`: a status that expires dispels in its turn, which may move this group or drop it.
            _activeStatusEffects.Drop(position);
        }
    }
}

void CharacterStats::ApplyDispel(ISkillContext& context, int32_t categories) {
    // Keeps the categories in the mask while the removal runs, since an expiring status can set
    // off further effects. `RefreshDispel` then replaces the mask with what the remaining
    // instances ask for.
    if (!context.IsReadOnly) _dispelCategories |= categories;
    RemoveMatching(context, [categories](const EffectInstance& instance) {
        // One shared bit is enough: 6 matches a status with category 2 or 4, but not one with 1 or
        // 8.
        return (instance.StatusEffect->Categories & categories) != 0;
    });
    RefreshDispel();
}

void CharacterStats::RefreshDispel() {
    // Rebuilt from zero because several instances may set the same bit; clearing the bits of a
    // removed one could take away what another still needs.
    _dispelCategories = 0;
    for (const auto& group : _activeStatusEffects.InUse()) {
        for (const auto& instance : group->Effects.InUse()) {
            _dispelCategories |= instance->StatusEffect->DispelCategories;
        }
    }
}

void CharacterStats::UpdateUnitTurnStart(ISkillContext& context, bool ownTurn) {
    for (int i = 0; i < _activeStatusEffects.Count(); ++i) {
        _activeStatusEffects[i].UpdateUnitTurnStart(context, ownTurn);
    }
}

void CharacterStats::UpdateUnitTurnEnd(ISkillContext& context) {
    for (int i = 0; i < _activeStatusEffects.Count(); ++i) _activeStatusEffects[i].UpdateUnitTurnEnd(context);

    // An expiry that dispels can move a spent instance, or its group, to a position that the walk above has passed.
    for (int i = 0; i < _activeStatusEffects.Count();) {
        if (_activeStatusEffects[i].CombinedDuration == 0) {
            // Dropped before it is unapplied, so a dispel set off by the expiry no longer finds
            // this group in the list. `i` stays, as another group may now be here.
            _activeStatusEffects.Drop(i).UnapplyAll(context);
        } else {
            ++i;
        }
    }
}

}  // namespace Velmora::Model
