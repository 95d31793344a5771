/*
 * Turns the rows of the AI table into weights that moves can be scored with. Each `Axis` is parsed
 * once from its text and later yields a factor from the stats of a skill's user and target.
 * `AiData` also turns the selection weights into running totals, from which `DrawRank` picks how
 * good a move to settle for.
 */
#include "model/combat/ai/AiData.h"

#include "core/text/Strings.h"
#include "model/RandomModel.h"
#include "model/character/stats/CharacterStats.h"
#include "model/content/CombatTables.h"

namespace Velmora::Model {
namespace {

List<Axis> ParseAxes(const List<std::string>& texts) {
    return texts.Select([](const std::string& text) { return Axis(text); });
}

}  // namespace

Axis::Axis(std::string_view text) {
    // The first and last characters are dropped as brackets, whatever they are.
    // `[0/1/THealth/TMaxHealth]` gives `0`, `1`, `THealth` and `TMaxHealth`; parts after the
    // fourth are ignored, and a text too short for brackets ends in the exception.
    const List<std::string> parts = Strings::Split(text.size() < 2 ? "" : text.substr(1, text.size() - 2), '/');
    if (parts.Count() < 4) throw FormatException(Format("An AI axis needs four parts: '{0}'", text));
    _startValue = Strings::ParseDouble(parts[0]);
    _endValue = Strings::ParseDouble(parts[1]);
    _value = Operand::Parse(parts[2]);
    _maximum = Operand::Parse(parts[3]);
}

FixedPoint Axis::Response(const SkillParties& parties) const {
    const FixedPoint share = _value.Evaluate(parties) / _maximum.Evaluate(parties);
    // The bounds may run downwards: from 1 to 0, a health of 25 out of 100 gives 1 + (0 - 1) *
    // 0.25 = 0.75. The clamp keeps the factor between the bounds when the value exceeds its
    // maximum.
    return _startValue + (_endValue - _startValue) * FixedPoint::Clamp(share, 0, 1);
}

std::string Axis::ToString() const {
    return Format("Range[{0} - {1}] based on {2} / {3}", _startValue, _endValue, _value.ToString(),
                  _maximum.ToString());
}

Axis::Operand Axis::Operand::Parse(std::string_view text) {
    // The first letter alone decides: after `U` or `T` the rest must name a stat, and any other
    // text must be a number.
    if (!text.starts_with('U') && !text.starts_with('T')) return {.Value = Strings::ParseDouble(text)};
    return {.Type = text.starts_with('U') ? AxisValueType::UserValue : AxisValueType::TargetValue,
            .Stat = ParseEnumName<StatName>(text.substr(1))};
}

FixedPoint Axis::Operand::Evaluate(const SkillParties& parties) const {
    if (Type == AxisValueType::Constant) return Value;
    return (Type == AxisValueType::UserValue ? *parties.User : *parties.Target)[Stat];
}

std::string Axis::Operand::ToString() const {
    if (Type == AxisValueType::Constant) return "Constant " + Value.ToString();
    return (Type == AxisValueType::UserValue ? "UserValue " : "TargetValue ") + EnumName(Stat);
}

AiData::AiData(const AIValues& row)
    : Id(row.Id),
      Selection(row.GetSelection()),
      Damage(row.Damage),
      DamageAxis(ParseAxes(row.GetDamageAxis())),
      Healing(row.Healing),
      HealingAxis(ParseAxes(row.GetHealingAxis())),
      Buff(row.Buff),
      Debuff(row.DeBuff),
      Taunt(row.Taunt),
      EnergySaving(row.EnergySaving),
      EnergySavingAxis(ParseAxes(row.GetEnergySavingAxis())) {
    // Totals past the largest number wrap around, and a logic with such weights cannot draw.
    uint32_t total = 0;
    // Weights of 70, 20 and 10 become 70, 90 and 100. The sum is unsigned because signed overflow
    // would be undefined.
    for (int32_t& weight : Selection) weight = static_cast<int32_t>(total += static_cast<uint32_t>(weight));
}

int32_t AiData::DrawRank(RandomModel& random) const {
    const int32_t draw = random.Next(Selection.back());
    // Takes the first total that reaches the draw: with 70, 90 and 100, a draw of 70 gives rank 0
    // and 71 gives rank 1. `Selection` must not be empty.
    return Selection.FindIndex([draw](int32_t total) { return total >= draw; });
}

std::string AiData::ToString() const {
    return Format("AI[{0}]\n\t\tDamage: {1} with {2} axises\n\t\tHealing: {3} with {4} axises\n", Id, Damage,
                  DamageAxis.Count(), Healing, HealingAxis.Count());
}

}  // namespace Velmora::Model
