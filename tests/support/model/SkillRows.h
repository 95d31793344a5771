#pragma once

#include "model/character/effects/SkillExpression.h"
#include "model/character/effects/StatusEffect.h"
#include "support/service/FakeContent.h"

// Rows of the skill tables, written with names in place of numbers.

namespace Testing {

using Velmora::Model::EffectTargets;
using Velmora::Model::PrimaryTargets;
using Velmora::Model::SkillTriggerType;
using Velmora::Model::StatField;
using Velmora::Model::StatName;
using Velmora::Model::StatOperator;
using Lasts = Velmora::Model::StatusEffect::TriggerType;
using Stacking = Velmora::Model::StatusEffect::StackingModes;

/// By default a certain, direct effect on the target that does nothing.
struct EffectRow {
    EffectTargets Reaches = EffectTargets::Target;
    Lasts Trigger = Lasts::ApplyDirect;
    float Turns = -1;
    float Chance = 1;
    float Physical = 0;
    float Direct = 0;
    float Heal = 0;
    StatName Stat = StatName::None;
    StatOperator Op = StatOperator::Add;
    StatField Field = StatField::Bonus;
    float Value = 0;
    Stacking Mode = Stacking::Replace;
    int32_t Limit = 0;
    int32_t Group = 0;
    int32_t Categories = 0;
    int32_t Dispels = 0;
    int32_t MaxTargets = 0;
    int32_t Condition = 0;
    int32_t Sort = 0;
    std::string Proxy;
    int32_t ProxyCondition = 0;
    std::string Grants;
};

struct SkillRow {
    /// Its effects get the ids "<Id>/0", "<Id>/1" and so on.
    std::string Id;
    PrimaryTargets Aim = PrimaryTargets::Enemy;
    SkillTriggerType Trigger = SkillTriggerType::Use;
    float Cost = 0;
    std::string Replaces;
    List<EffectRow> Effects;
};

void AddSkill(FakeContent& content, const SkillRow& skill);

/// A status that raises a stat's bonus for some turns.
inline EffectRow Buff(StatName stat, float amount, float turns) {
    return {.Trigger = Lasts::ApplyForDuration, .Turns = turns, .Stat = stat, .Value = amount};
}

/// One side of an expression row.
struct Operand {
    Velmora::Model::SkillExpression::OpTarget Kind{};
    StatName Stat = StatName::None;
    float Value = 0;

    Operand(float constant = 0) : Value(constant) {}
    static Operand OfUser(StatName stat, StatField field = StatField::FinalValue);
    static Operand OfTarget(StatName stat, StatField field = StatField::FinalValue);
    static Operand Row(float id);
};

/// Returns the id of the new row, which counts from 1.
int32_t AddExpression(FakeContent& content, Operand left, Velmora::Model::SkillExpression::Operator op, Operand right);

}  // namespace Testing
