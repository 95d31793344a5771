#pragma once

#include "model/content/ContentTable.h"

namespace Velmora::Model {

/// A combat skill. Its id ends with the four digits of its number.
struct Skills : IKepItem {
    float EnergyCost = 0;
    int32_t PrimaryTarget = 0;  // PrimaryTargets bits
    int32_t Sequence = 0;       // a SkillSequence
    int32_t Trigger = 0;        // a SkillTriggerType
    OptionalText Effects;
    OptionalText ReplaceSkillId;  // what it replaces when a status effect grants it
    OptionalText SkillIconID;

    List<std::string> GetEffects() const { return Texts(Effects); }

    static void Describe(TypeBuilder<Skills>& type);
};
using SkillsList = ContentTable<Skills>;

/// One effect of a skill, and the status effect that it applies.
struct SkillEffects : IKepItem {
    float Duration = 0;          // turns; negative for none
    float ApplyChance = 0;       // 0 to 1
    int32_t MaxTargetCount = 0;  // below 1 for no limit
    float DamagePhysical = 0;
    float DamageMental = 0;   // not read
    float ArmorPiercing = 0;  // only shown
    float ProportionalHeal = 0;
    float Value = 0;  // an amount, or an expression's id
    int32_t GrowthCurve = 0;
    int32_t StackingLimit = 0;  // 0 for no limit
    int32_t Trigger = 0;        // a status effect's TriggerType
    int32_t TargetGroups = 0;   // EffectTargets bits
    int32_t StatName = 0;
    int32_t Op = 0;         // a StatOperator
    int32_t Field = 0;      // a StatField
    int32_t Condition = 0;  // an expression's id
    int32_t Categories = 0;
    int32_t DispelCategories = 0;
    OptionalText IconId;
    int32_t StackingId = 0;
    int32_t StackingMode = 0;
    int32_t TargetSortExpression = 0;
    OptionalText ProxySkillId;
    int32_t ProxyCondition = 0;
    float DamageDirect = 0;
    OptionalText Skills;  // granted to the target

    List<std::string> GetSkills() const { return Texts(Skills); }

    static void Describe(TypeBuilder<SkillEffects>& type);
};
using SkillEffectsList = ContentTable<SkillEffects>;

/// A node of an expression over stats. Its id is a decimal number.
struct SkillExpressions : IKepItem {
    int32_t LeftTarget = 0;  // an OpTarget
    int32_t LeftField = 0;   // a StatName
    float LeftValue = 0;     // a constant, an expression's id or a StatField
    int32_t Op = 0;          // an Operator
    int32_t RightTarget = 0;
    int32_t RightField = 0;
    float RightValue = 0;

    static void Describe(TypeBuilder<SkillExpressions>& type);
};
using SkillExpressionsList = ContentTable<SkillExpressions>;

}  // namespace Velmora::Model
