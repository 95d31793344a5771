#pragma once

#include "model/Sdk.h"
#include "model/character/stats/StatName.h"

namespace Velmora::Model {

struct AIValues;
struct SkillParties;

/// A factor that goes from one bound to the other as a value goes from zero to its maximum. It is written as
/// `[0/1/THealth/TMaxHealth]`, where `U` and `T` name a stat of the user or the target, and anything else is a number.
class Axis {
public:
    explicit Axis(std::string_view text);

    FixedPoint Response(const SkillParties& parties) const;
    std::string ToString() const;

private:
    enum class AxisValueType : int32_t { Constant, UserValue, TargetValue };

    struct Operand {
        AxisValueType Type = AxisValueType::Constant;
        FixedPoint Value;
        StatName Stat = StatName::None;

        static Operand Parse(std::string_view text);
        FixedPoint Evaluate(const SkillParties& parties) const;
        std::string ToString() const;
    };

    FixedPoint _startValue;
    FixedPoint _endValue;
    Operand _value;
    Operand _maximum;
};

/// One AI logic: what it values, and how often it settles for less than its best move.
struct AiData {
    std::string Id;
    /// The running totals of the weights of the best move, the second best and so on.
    List<int32_t> Selection;
    FixedPoint Damage;
    List<Axis> DamageAxis;
    FixedPoint Healing;
    List<Axis> HealingAxis;
    FixedPoint Buff;
    FixedPoint Debuff;
    FixedPoint Taunt;
    FixedPoint EnergySaving;
    List<Axis> EnergySavingAxis;

    explicit AiData(const AIValues& row);

    /// The rank of the move to make, from 0. One draw.
    int32_t DrawRank(RandomModel& random) const;
    std::string ToString() const;
};

}  // namespace Velmora::Model
