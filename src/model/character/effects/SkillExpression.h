#pragma once

#include "model/Sdk.h"

namespace Velmora::Model {

template <class Row>
class ContentTable;
struct SkillExpressions;
struct SkillParties;
struct StatSheet;

/// A formula over the stats of two units. Trees never change, so they are shared freely.
class ISkillExpression {
public:
    virtual ~ISkillExpression() = default;
    virtual FixedPoint Evaluate(const StatSheet& user, const StatSheet& target) const = 0;
};

namespace SkillExpression {

using Tree = Shared<const ISkillExpression>;

/// The `Op` column. Comparisons and logic give 1 or 0; dividing by zero gives 0.
enum class Operator : int32_t {
    None,
    Negate,
    Not,
    Add,
    Subtract,
    Multiply,
    Divide,
    Equal,
    NotEqual,
    LessThan,
    LessThanOrEqual,
    GreaterThan,
    GreaterThanOrEqual,
    And,
    Or,
    Modulo,
};
ENUM_NAMES(Operator, None, Negate, Not, Add, Subtract, Multiply, Divide, Equal, NotEqual, LessThan, LessThanOrEqual,
           GreaterThan, GreaterThanOrEqual, And, Or, Modulo);

/// The kind of an operand. Its value column holds the constant, the id of another row, or the `StatField` of the stat
/// that its field column names.
enum class OpTarget : int32_t { Constant, Expression, User, Target };
ENUM_NAMES(OpTarget, Constant, Expression, User, Target);

/// Empty when there is no such row or it has no operator. Throws for a row that reaches itself. An operand that is
/// missing throws when it is evaluated.
Tree Load(const ContentTable<SkillExpressions>& table, int32_t id);

/// An absent condition holds.
bool Holds(const Tree& condition, const StatSheet& user, const StatSheet& target);

/// These give the default when the expression, the user or the target is absent.
bool EvaluateBoolean(const Tree& expression, bool defaultValue, const SkillParties& parties);
FixedPoint EvaluateFixedPoint(const Tree& expression, FixedPoint defaultValue, const SkillParties& parties);

Tree CreateConstant(FixedPoint value);
Tree CreateAdd(Tree left, Tree right);
Tree CreateMultiply(Tree left, Tree right);
Tree CreateNegate(Tree right);

}  // namespace SkillExpression
}  // namespace Velmora::Model
