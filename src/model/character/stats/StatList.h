#pragma once

#include "model/Sdk.h"
#include "model/character/stats/StatName.h"

namespace Velmora::Model {

class CharacterStats;
class ISkillExpression;

/// How an entry computes a field from its old content. `None` and unknown numbers act as `Set`.
enum class StatOperator : int32_t {
    None,
    Add,
    Expression,
    Set,
    AddPermanent,
    ExpressionPermanent,
    SetPermanent,
    AddExpression,
    AddExpressionPermanent,
};
ENUM_NAMES(StatOperator, None, Add, Expression, Set, AddPermanent, ExpressionPermanent, SetPermanent, AddExpression,
           AddExpressionPermanent);

/// Whether a change made with this operator is never taken back.
bool IsPermanent(StatOperator op);
bool IsExpression(StatOperator op);

/// One change of one field of a stat.
struct StatListEntry {
    StatName Name = StatName::None;
    StatOperator Op = StatOperator::Add;
    StatField Field = StatField::Bonus;
    /// The operand; for an expression operator, the id of the expression's row.
    FixedPoint Value;
    Shared<const ISkillExpression> Expression;

    bool operator==(const StatListEntry&) const = default;

    /// Narrower than the test on the operator: it leaves out the expression operators.
    bool IsPermanent() const { return Op == StatOperator::AddPermanent || Op == StatOperator::SetPermanent; }
    bool IsEmpty() const { return Op != StatOperator::Set && Op != StatOperator::SetPermanent && Value == 0; }
};

/// Stat changes in order. A unit remembers an applied entry by its address, so a list must not grow between being
/// applied and being taken back.
struct StatList {
    List<StatListEntry> Entries;

    /// These merge entries of the same stat, operator and field, expressions excepted. An entry that returns to zero
    /// stays.
    void Add(const StatList& source);
    void Subtract(const StatList& source);

    bool Contains(StatName name) const { return Find(name) != nullptr; }
    const StatListEntry* Find(StatName name) const;

    /// The sum of the absolute final values that the stats of `target` would have after each entry alone.
    FixedPoint GetAbsoluteTotal(CharacterStats& target) const;

private:
    void Merge(const StatListEntry& entry);
};

}  // namespace Velmora::Model
