#pragma once

#include "model/Sdk.h"
#include "model/character/stats/StatName.h"

namespace Velmora::Model {

/// One stat. It stands for its final value wherever a number is expected.
struct StatValue {
    FixedPoint Value;
    FixedPoint Bonus;
    FixedPoint Multiplier = 1;
    FixedPoint MinValue;
    FixedPoint MaxValue = FixedPoint::MaxValue;

    FixedPoint FinalValue() const { return CalculateFinalValue(Value, Bonus, Multiplier, MinValue, MaxValue); }
    operator FixedPoint() const { return FinalValue(); }

    /// How the rules read a stat as a yes or no: its whole part is above zero.
    bool IsSet() const { return FinalValue().ToInt32() > 0; }

    FixedPoint Get(StatField field) const;
    void Set(StatField field, FixedPoint value);

    std::string ToString() const;

    static FixedPoint CalculateFinalValue(FixedPoint value, FixedPoint bonus, FixedPoint multiplier, FixedPoint min,
                                          FixedPoint max) {
        return FixedPoint::Clamp((value + bonus) * multiplier, min, max);
    }

    static void Describe(TypeBuilder<StatValue>& type);
};

/// Pins one stat of a character, limits included, whenever its stats are built.
struct StatOverride {
    enum StatName StatName = StatName::None;
    struct StatValue StatValue;
};

/// Where one of these is absent, the overrides given earlier stay in force.
using StatOverrides = Optional<List<StatOverride>>;

}  // namespace Velmora::Model
