/*
 * Combines lists of stat changes and searches them. `Add` and `Subtract` both go through `Merge`,
 * the latter with negated entries, so subtracting what was added brings a merged value back to
 * where it was, while an expression stays in the list beside its negation.
 */
#include "model/character/stats/StatList.h"

#include "model/character/effects/SkillExpression.h"
#include "model/character/stats/CharacterStats.h"

namespace Velmora::Model {
namespace {

StatListEntry Negated(StatListEntry entry) {
    if (IsExpression(entry.Op)) {
        // `Value` is left alone here: for an expression it is a row id, not an amount.
        entry.Expression = SkillExpression::CreateNegate(entry.Expression);
    } else {
        entry.Value = -entry.Value;
    }
    return entry;
}

}  // namespace

bool IsPermanent(StatOperator op) {
    using enum StatOperator;
    return op == AddPermanent || op == ExpressionPermanent || op == SetPermanent || op == AddExpressionPermanent;
}

bool IsExpression(StatOperator op) {
    using enum StatOperator;
    return op == Expression || op == ExpressionPermanent || op == AddExpression || op == AddExpressionPermanent;
}

void StatList::Add(const StatList& source) {
    for (const StatListEntry& entry : source.Entries) Merge(entry);
}

void StatList::Subtract(const StatList& source) {
    for (const StatListEntry& entry : source.Entries) Merge(Negated(entry));
}

void StatList::Merge(const StatListEntry& entry) {
    const int match = Entries.FindIndex([&](const StatListEntry& own) {
        // Expressions are left out because adding up two row ids would give the id of some other
        // row.
        return !IsExpression(own.Op) && own.Name == entry.Name && own.Op == entry.Op && own.Field == entry.Field;
    });
    if (match >= 0) {
        Entries[match].Value += entry.Value;
    } else {
        Entries.Add(entry);
    }
}

const StatListEntry* StatList::Find(StatName name) const {
    // Gives the first entry of that name, whatever its operator or field. The pointer leads into
    // `Entries` and is lost when the list grows.
    const auto found = std::ranges::find(Entries, name, &StatListEntry::Name);
    return found == Entries.end() ? nullptr : &*found;
}

FixedPoint StatList::GetAbsoluteTotal(CharacterStats& target) const {
    FixedPoint total;
    for (const StatListEntry& entry : Entries) total += FixedPoint::Abs(target.GetModifiedValue(entry));
    return total;
}

}  // namespace Velmora::Model
