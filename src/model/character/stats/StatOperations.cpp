/*
 * Applies stat entries to a unit, takes them back and subtracts damage from health. `Apply` writes
 * what `PerformOp` computes and, unless the operator is permanent, records the entry's address
 * with the difference made. `Unapply` looks up that record and subtracts the difference, so
 * changes made in between survive. `GetModifiedValue` does the same computation on a copy of the
 * stat.
 */
#include "core/ScopeExit.h"
#include "model/character/effects/SkillExpression.h"
#include "model/character/stats/CharacterStats.h"

namespace Velmora::Model {
namespace {

/// The expression sees the unit as both user and target, with the entry's field at `oldValue`.
FixedPoint EvaluateOperand(CharacterStats& stats, const StatListEntry& entry, FixedPoint oldValue) {
    if (!entry.Expression)
        throw KeyNotFoundException(Format("There is no skill expression {0}", entry.Value.ToInt32()));
    StatValue& stat = stats[entry.Name];
    // Copies the whole stat and puts it back on every way out, also when `Evaluate` throws. The
    // unit is changed only while the expression reads it.
    const ScopeExit restore([&stat, before = stat] { stat = before; });
    stat.Set(entry.Field, oldValue);
    return entry.Expression->Evaluate(stats, stats);
}

}  // namespace

FixedPoint CharacterStats::PerformOp(CharacterStats& stats, const StatListEntry& entry, FixedPoint oldValue) {
    using enum StatOperator;
    switch (entry.Op) {
        case Add:
        case AddPermanent: return oldValue + entry.Value;
        case Expression:
        case ExpressionPermanent: return EvaluateOperand(stats, entry, oldValue);
        case AddExpression:
        case AddExpressionPermanent: return oldValue + EvaluateOperand(stats, entry, oldValue);
        default: return entry.Value;
    }
}

StatValue CharacterStats::GetModifiedValue(const StatListEntry& entry) {
    StatValue modified = (*this)[entry.Name];
    modified.Set(entry.Field, PerformOp(*this, entry, modified.Get(entry.Field)));
    return modified;
}

void CharacterStats::Apply(const StatListEntry& entry) {
    StatValue& stat = (*this)[entry.Name];
    const FixedPoint oldValue = stat.Get(entry.Field);
    const FixedPoint newValue = PerformOp(*this, entry, oldValue);
    stat.Set(entry.Field, newValue);
    // Differences can be taken back in any order. From 100, adding 20 and then setting 50 records
    // 20 and -70; taking back the first gives 30, and then the second gives 100.
    if (!IsPermanent(entry.Op)) _statsStack.Add({&entry, newValue - oldValue});
    OnApplyStat.Raise(*this, entry.Name, entry.Field, oldValue);
}

void CharacterStats::Unapply(const StatListEntry& entry) {
    const int saved = _statsStack.FindIndex([&](const SavedStat& change) { return change.Entry == &entry; });
    // A permanent entry, or one that was not applied, has no record: the stat stays as it is and
    // no event is raised.
    if (saved < 0) return;
    const FixedPoint difference = _statsStack[saved].Value;
    // Fills the gap with the last record, so the records are not kept in order. The difference has
    // to be read before this.
    _statsStack[saved] = _statsStack.back();
    _statsStack.pop_back();

    StatValue& stat = (*this)[entry.Name];
    const FixedPoint oldValue = stat.Get(entry.Field);
    stat.Set(entry.Field, oldValue - difference);
    OnUnapplyStat.Raise(*this, entry.Name, entry.Field, oldValue);
}

void CharacterStats::Apply(const StatList& stats) {
    for (const StatListEntry& entry : stats.Entries) Apply(entry);
    // Clamps once, after the whole list. At 100 of 100 health, an entry adding 50 health may then
    // stand before the one that adds 50 to the maximum; a clamp after each entry would lose the
    // gain.
    ClampFields();
}

void CharacterStats::Unapply(const StatList& stats) {
    for (const StatListEntry& entry : stats.Entries) Unapply(entry);
}

void CharacterStats::ApplyDamage(const ISkillContext& context, const Damage& damage, bool preview) {
    CharacterStats& target = *context.Target;
    if (!context.IsReadOnly) {
        // The two parts become whole numbers separately, not as a sum. A negative `Direct` raises
        // health, and the clamp stops it at the maximum.
        target.Health.Value -= damage.Physical.ToInt32() + damage.Direct.ToInt32();
        target.ClampFields();
    }
    if (!preview) target.OnTakeDamage.Raise(target, damage);
}

}  // namespace Velmora::Model
