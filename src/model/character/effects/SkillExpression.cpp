/*
 * Builds formula trees from table rows and evaluates them for a user and a target. Loading goes
 * down a row's operands first and then makes the operator that holds them, while a list of the
 * rows in progress catches loops. Evaluation goes down the finished tree, with truth carried as 1
 * or 0. An empty tree means that there is no formula, and the free functions answer it with a
 * default, whereas an operand missing inside a tree becomes a node that throws when read.
 */
#include "model/character/effects/SkillExpression.h"

#include "core/text/Strings.h"
#include "model/character/stats/CharacterStats.h"
#include "model/content/SkillTables.h"

namespace Velmora::Model::SkillExpression {
namespace {

FixedPoint Truth(bool holds) {
    return holds ? 1 : 0;
}

class Constant final : public ISkillExpression {
public:
    explicit Constant(FixedPoint value) : _value(value) {}

    FixedPoint Evaluate(const StatSheet&, const StatSheet&) const override { return _value; }

private:
    FixedPoint _value;
};

class StatOperand final : public ISkillExpression {
public:
    StatOperand(OpTarget unit, StatName name, StatField field) : _unit(unit), _name(name), _field(field) {}

    FixedPoint Evaluate(const StatSheet& user, const StatSheet& target) const override {
        // A stat that the sheet lacks counts as 0.
        const StatValue* stat = (_unit == OpTarget::User ? user : target).Find(_name);
        return stat ? stat->Get(_field) : 0;
    }

private:
    OpTarget _unit;
    StatName _name;
    StatField _field;
};

/// An operand that the table lacks. It fails only when it is read, as `And`, `Or` and a zero divisor may pass it over.
class MissingOperand final : public ISkillExpression {
public:
    // The id is that of the row whose operand is missing, not of the row it may have pointed to.
    explicit MissingOperand(int32_t rowId) : _rowId(rowId) {}
    FixedPoint Evaluate(const StatSheet&, const StatSheet&) const override {
        throw KeyNotFoundException(Format("Skill expression {0} lacks an operand", _rowId));
    }

private:
    int32_t _rowId;
};

/// An operator with its operands. The unary ones have only the right.
class Operation final : public ISkillExpression {
public:
    Operation(Operator op, Tree left, Tree right) : _op(op), _left(std::move(left)), _right(std::move(right)) {}

    FixedPoint Evaluate(const StatSheet& user, const StatSheet& target) const override {
        // Operands are read through these closures only where a case calls them. So `And` with a
        // left side of 0 gives 0 and never reads the right, even a missing one.
        const auto left = [&] { return _left->Evaluate(user, target); };
        const auto right = [&] { return _right->Evaluate(user, target); };
        switch (_op) {
            case Operator::Negate: return -right();
            case Operator::Not: return Truth(right() == 0);
            case Operator::Add: return left() + right();
            case Operator::Subtract: return left() - right();
            case Operator::Multiply: return left() * right();
            case Operator::Equal: return Truth(left() == right());
            case Operator::NotEqual: return Truth(left() != right());
            case Operator::LessThan: return Truth(left() < right());
            case Operator::LessThanOrEqual: return Truth(left() <= right());
            case Operator::GreaterThan: return Truth(left() > right());
            case Operator::GreaterThanOrEqual: return Truth(left() >= right());
            case Operator::And: return Truth(left() != 0 && right() != 0);
            case Operator::Or: return Truth(left() != 0 || right() != 0);
            // Only `Divide` and `Modulo` come here, as `Loader` rejects numbers outside the
            // enumeration. The divisor is read first, so when it is 0 the left side is not read at
            // all.
            default: {
                const FixedPoint divisor = right();
                if (divisor == 0) return 0;
                return _op == Operator::Divide ? left() / divisor : left() % divisor;
            }
        }
    }

private:
    Operator _op;
    Tree _left;
    Tree _right;
};

// Serves a single top-level load, so a throw may leave `_inProgress` filled without harm to later
// loads.
class Loader {
public:
    explicit Loader(const SkillExpressionsList& table) : _table(table) {}

    Tree Load(int32_t id) {
        const auto row = _table.Find([&](const auto& candidate) { return IdOf(*candidate) == id; });
        const auto op = row ? static_cast<Operator>(row->Op) : Operator::None;
        // A row that was not found has become `None` and fails here too. The test relies on
        // `Negate` and `Modulo` being the first and last operators: 0 and 16 give an empty tree, 1
        // and 15 pass.
        if (op < Operator::Negate || op > Operator::Modulo) return nullptr;

        // The list holds just the path from the first row down to this one. Row 1 leading to row 2
        // and back to 1 throws, while row 1 with row 2 on both sides is fine and loads row 2
        // twice.
        if (_inProgress.Contains(id)) {
            throw InvalidOperationException(Format("Skill expression {0} refers to itself", id));
        }
        _inProgress.Add(id);
        const bool isUnary = op == Operator::Negate || op == Operator::Not;
        Tree left = isUnary ? nullptr : LoadField(row->LeftTarget, row->LeftField, row->LeftValue);
        Tree right = LoadField(row->RightTarget, row->RightField, row->RightValue);
        // Taken off only after both operands are loaded, or a loop through the right one would go
        // unseen.
        _inProgress.pop_back();
        // A unary operator keeps its empty left side, which `Operation` does not read for it.
        if (!left && !isUnary) left = New<MissingOperand>(id);
        if (!right) right = New<MissingOperand>(id);
        return New<Operation>(op, std::move(left), std::move(right));
    }

private:
    /// Every row that a look-up passes must have a number for its id.
    static int32_t IdOf(const SkillExpressions& row) {
        if (const auto id = Strings::TryParseInt(row.Id)) return *id;
        throw FormatException(
            Format("{0} has a row whose id '{1}' is no number", SkillExpressionsList::Path(), row.Id));
    }

    Tree LoadField(int32_t target, int32_t field, FixedPoint value) {
        switch (const auto kind = static_cast<OpTarget>(target)) {
            case OpTarget::Constant: return CreateConstant(value);
            // The value column is a row id here. If that row yields no tree, the caller puts a
            // `MissingOperand` in its place.
            case OpTarget::Expression: return Load(value.ToInt32());
            case OpTarget::User:
            case OpTarget::Target:
                return New<StatOperand>(kind, static_cast<StatName>(field), static_cast<StatField>(value.ToInt32()));
        }
        // Reached for a number that is no `OpTarget`, which also counts as a missing operand.
        return nullptr;
    }

    // Must outlive the loader, but not the trees, which copy what they need from the rows.
    const SkillExpressionsList& _table;
    List<int32_t> _inProgress;
};

}  // namespace

Tree Load(const SkillExpressionsList& table, int32_t id) {
    return Loader(table).Load(id);
}

bool Holds(const Tree& condition, const StatSheet& user, const StatSheet& target) {
    // Any result but 0 holds, negative ones and fractions included.
    return !condition || condition->Evaluate(user, target) != 0;
}

bool EvaluateBoolean(const Tree& expression, bool defaultValue, const SkillParties& parties) {
    return EvaluateFixedPoint(expression, Truth(defaultValue), parties) != 0;
}

FixedPoint EvaluateFixedPoint(const Tree& expression, FixedPoint defaultValue, const SkillParties& parties) {
    // With a unit absent, even a constant formula gives the default.
    if (!expression || !parties.User || !parties.Target) return defaultValue;
    return expression->Evaluate(*parties.User, *parties.Target);
}

Tree CreateConstant(FixedPoint value) {
    return New<Constant>(value);
}

// Both operands must be present, as no `MissingOperand` is put in here. The same goes for the
// other operators built by hand.
Tree CreateAdd(Tree left, Tree right) {
    return New<Operation>(Operator::Add, std::move(left), std::move(right));
}

Tree CreateMultiply(Tree left, Tree right) {
    return New<Operation>(Operator::Multiply, std::move(left), std::move(right));
}

Tree CreateNegate(Tree right) {
    return New<Operation>(Operator::Negate, nullptr, std::move(right));
}

}  // namespace Velmora::Model::SkillExpression
