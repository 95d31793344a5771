/*
 * Keeps a currency's stored amount within its bounds and turns elapsed time into units. Reads work
 * out the pending units without storing them, while Add and Subtract first book them through
 * AddAccumulatedAmount, which moves LastRecharge and then calls Add again with the TimeAccumulated
 * source. Changing a rechargeable currency needs a nonzero time, or RequireTime throws.
 */
#include "model/economy/CurrencyModel.h"

#include "core/types/Describe.h"

namespace Velmora::Model {

DESCRIBE(CurrencyModel) {
    type.Base<Model>().FIELDS(Type, Value, Max, CanOverflowOnBuyDiamonds, MillisToRecharge, LastRecharge, AddMultiplier,
                              LastAdded);
}

void CurrencyModel::Init(CurrencyType type, int32_t max, int64_t now, int64_t millisToRecharge) {
    Type = type;
    Max = max;
    CanOverflowOnBuyDiamonds = true;
    MillisToRecharge = millisToRecharge;
    LastRecharge = now;
    AddMultiplier = 1;
}

int32_t CurrencyModel::GetAccumulatedAmount(int64_t now) const {
    if (!IsRechargable()) return 0;
    const int32_t periods = PeriodsUntil(now);
    // With 8 of 10 held, 5 elapsed periods count as 2; a balance already above Max gains 0.
    return std::min(StaysBelowCap(periods) ? periods : std::max(0, Max - Value), Max);
}

int64_t CurrencyModel::GetTimeToNextRecharge(int64_t now) const {
    const int32_t periods = PeriodsUntil(now);
    return StaysBelowCap(periods) ? (periods + 1) * MillisToRecharge - (now - LastRecharge) : 0;
}

void CurrencyModel::Add(int32_t amount, CurrencySource source, bool canOverflowMax, bool dontAllowMultiplier,
                        int64_t now) {
    RequireTime(now);
    // The source test ends the recursion, since AddAccumulatedAmount itself calls Add.
    if (IsRechargable() && source != CurrencySource::TimeAccumulated) AddAccumulatedAmount(now);
    if (amount < 1) return;

    if (!dontAllowMultiplier) amount = (FixedPoint(amount) * AddMultiplier).ToInt32();
    const int32_t ceiling = canOverflowMax ? std::numeric_limits<int32_t>::max() : Max;
    LastAdded = std::min(amount, ceiling - Value);
    if (Value < ceiling) Value += LastAdded;
}

void CurrencyModel::Subtract(int32_t amount, CurrencyTarget, int64_t now) {
    RequireTime(now);
    // Booked before the spend, so that time passed at the cap cannot refill what is taken now.
    if (IsRechargable()) AddAccumulatedAmount(now);
    if (amount >= 1) SetValue(Value - amount);
}

void CurrencyModel::AddAccumulatedAmount(int64_t now) {
    int32_t units = PeriodsUntil(now);
    if (StaysBelowCap(units)) {
        // Advances by whole periods only: of 2500 ms with a 1000 ms period, 2000 are booked and
        // 500 still count towards the next unit.
        LastRecharge += units * MillisToRecharge;
    } else {
        // A full currency saves up no time: the period that had begun is lost.
        units = std::max(0, Max - Value);
        LastRecharge = now;
    }
    Add(units, CurrencySource::TimeAccumulated, false, false, now);
}

int32_t CurrencyModel::PeriodsUntil(int64_t now) const {
    return static_cast<int32_t>(Divide(now - LastRecharge, MillisToRecharge));
}

void CurrencyModel::RequireTime(int64_t now) const {
    if (IsRechargable() && now == 0) throw Exception("Time needed when using recharging currency");
}

}  // namespace Velmora::Model
