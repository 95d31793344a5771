/*
 * Reads and writes a stat by field, which lets a stat entry name the field it changes, and also
 * describes and prints the stat. `Get` and `Set` cover the same fields except for `FinalValue`,
 * which is computed at each read and has no storage to write to.
 */
#include "model/character/stats/StatValue.h"

#include "core/types/Describe.h"

namespace Velmora::Model {

DESCRIBE(StatValue) {
    type.FIELDS(Value, Bonus, Multiplier, MinValue, MaxValue).GETTERS(FinalValue);
}

FixedPoint StatValue::Get(StatField field) const {
    switch (field) {
        case StatField::FinalValue: return FinalValue();
        case StatField::Value: return Value;
        case StatField::Bonus: return Bonus;
        case StatField::Multiplier: return Multiplier;
        case StatField::MinValue: return MinValue;
        case StatField::MaxValue: return MaxValue;
    }
    // Reached only with a number outside the enum, as every named field returns above.
    throw InvalidOperationException("Attempt to read a nonexistent field: " + EnumName(field));
}

void StatValue::Set(StatField field, FixedPoint value) {
    switch (field) {
        case StatField::Value: Value = value; break;
        case StatField::Bonus: Bonus = value; break;
        case StatField::Multiplier: Multiplier = value; break;
        case StatField::MinValue: MinValue = value; break;
        case StatField::MaxValue: MaxValue = value; break;
        case StatField::FinalValue: throw InvalidOperationException("Attempt to write to read only field: FinalValue");
        default: throw InvalidOperationException("Attempt to write to a non existent field: " + EnumName(field));
    }
}

std::string StatValue::ToString() const {
    // The left side is clamped, the right side is not: 100, 20 and 2 with a maximum of 200 print
    // as `200 = (100 + 20) * 2`.
    return Format("{0} = ({1} + {2}) * {3}", FinalValue(), Value, Bonus, Multiplier);
}

}  // namespace Velmora::Model
