/*
 * Turns the short forms `EffectRow`, `SkillRow` and `Operand` into rows of the content tables,
 * casting each enumeration to the number its column holds. `AddSkill` stores one row per effect
 * and then the skill row that lists their ids. `AddExpression` returns the number that an effect's
 * `Sort` or `ProxyCondition` takes, so an expression has to be added before the effect that names
 * it.
 */
#include "support/model/SkillRows.h"

#include "core/text/Strings.h"
#include "model/content/SkillTables.h"

using namespace Velmora::Model;
using SkillExpression::OpTarget;

namespace Testing {
namespace {

Shared<SkillEffects> RowOf(const EffectRow& effect, const std::string& id) {
    const auto row = New<SkillEffects>();
    row->Id = id;
    row->TargetGroups = static_cast<int32_t>(effect.Reaches);
    row->Trigger = static_cast<int32_t>(effect.Trigger);
    row->Duration = effect.Turns;
    row->ApplyChance = effect.Chance;
    row->DamagePhysical = effect.Physical;
    row->DamageDirect = effect.Direct;
    row->ProportionalHeal = effect.Heal;
    row->StatName = static_cast<int32_t>(effect.Stat);
    row->Op = static_cast<int32_t>(effect.Op);
    row->Field = static_cast<int32_t>(effect.Field);
    row->Value = effect.Value;
    row->StackingMode = static_cast<int32_t>(effect.Mode);
    row->StackingLimit = effect.Limit;
    row->StackingId = effect.Group;
    row->Categories = effect.Categories;
    row->DispelCategories = effect.Dispels;
    row->MaxTargetCount = effect.MaxTargets;
    row->Condition = effect.Condition;
    row->TargetSortExpression = effect.Sort;
    row->ProxySkillId = effect.Proxy;
    row->ProxyCondition = effect.ProxyCondition;
    row->Skills = effect.Grants;
    return row;
}

Operand OperandOf(OpTarget kind, StatName stat, float value) {
    Operand operand(value);
    operand.Kind = kind;
    operand.Stat = stat;
    return operand;
}

}  // namespace

void AddSkill(FakeContent& content, const SkillRow& skill) {
    List<std::string> effectIds;
    for (const EffectRow& effect : skill.Effects) {
        // The count is read before the new id joins the list, so numbering starts at 0: two
        // effects of "Cut_0106" become "Cut_0106/0" and "Cut_0106/1".
        effectIds.Add(Format("{0}/{1}", skill.Id, effectIds.Count()));
        content.Edit<SkillEffectsList>().Add(RowOf(effect, effectIds.back()));
    }
    const auto row = New<Skills>();
    row->Id = skill.Id;
    row->PrimaryTarget = static_cast<int32_t>(skill.Aim);
    row->Trigger = static_cast<int32_t>(skill.Trigger);
    row->EnergyCost = skill.Cost;
    row->ReplaceSkillId = skill.Replaces;
    row->Effects = Strings::Join(effectIds, ",");
    content.Edit<SkillsList>().Add(row);
}

Operand Operand::OfUser(StatName stat, StatField field) {
    // A stat operand has no constant, so its value column carries the number of the `StatField` to
    // read.
    return OperandOf(OpTarget::User, stat, static_cast<float>(field));
}

Operand Operand::OfTarget(StatName stat, StatField field) {
    return OperandOf(OpTarget::Target, stat, static_cast<float>(field));
}

Operand Operand::Row(float id) {
    // The id of another expression row travels in the value column; as a float it stays exact up
    // to 16,777,216.
    return OperandOf(OpTarget::Expression, StatName::None, id);
}

int32_t AddExpression(FakeContent& content, Operand left, SkillExpression::Operator op, Operand right) {
    auto& table = content.Edit<SkillExpressionsList>();
    const auto row = New<SkillExpressions>();
    // The id is the count before the row goes in, plus one, and the return value is the count
    // afterwards, so they agree: a table of 4 rows gets id "5" and 5 is returned.
    row->Id = ToText(table.Count() + 1);
    row->LeftTarget = static_cast<int32_t>(left.Kind);
    row->LeftField = static_cast<int32_t>(left.Stat);
    row->LeftValue = left.Value;
    row->Op = static_cast<int32_t>(op);
    row->RightTarget = static_cast<int32_t>(right.Kind);
    row->RightField = static_cast<int32_t>(right.Stat);
    row->RightValue = right.Value;
    table.Add(row);
    return table.Count();
}

}  // namespace Testing
