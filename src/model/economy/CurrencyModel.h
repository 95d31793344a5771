#pragma once

#include "model/Sdk.h"
#include "model/economy/EconomyTypes.h"

namespace Velmora::Model {

/// One currency of the wallet. A rechargeable one gains units lazily: reading it counts the periods since
/// `LastRecharge`, and changing it books them. Times are Unix milliseconds, where 0 means that none was given.
class CurrencyModel : public Model, public IAnalyzable {
public:
    CurrencyType Type = CurrencyType::None;
    /// Without the units that time has added since `LastRecharge`.
    int32_t Value = 0;
    int32_t Max = 0;
    bool CanOverflowOnBuyDiamonds = false;
    int64_t MillisToRecharge = 0;
    int64_t LastRecharge = 0;
    FixedPoint AddMultiplier;
    /// What the last addition had room for.
    int32_t LastAdded = 0;

    void Init(CurrencyType type, int32_t max, int64_t now, int64_t millisToRecharge);

    bool IsFull() const { return Value >= Max; }
    bool IsRechargable() const { return MillisToRecharge != 0; }
    int32_t GetValue(int64_t now) const { return Value + GetAccumulatedAmount(now); }
    int32_t GetAccumulatedAmount(int64_t now) const;
    /// 0 at the cap.
    int64_t GetTimeToNextRecharge(int64_t now) const;

    void SetValue(int32_t value) { Value = std::max(value, 0); }
    void SetCapacity(int32_t capacity) { Max = capacity; }
    void Add(int32_t amount, CurrencySource source, bool canOverflowMax, bool dontAllowMultiplier, int64_t now);
    /// More than there is empties the currency.
    void Subtract(int32_t amount, CurrencyTarget target, int64_t now);
    void AddAccumulatedAmount(int64_t now);

    Shared<IEmitsRecords> GetAnalyticsView() override;
    static void Describe(TypeBuilder<CurrencyModel>& type);

private:
    int32_t PeriodsUntil(int64_t now) const;
    bool StaysBelowCap(int32_t added) const { return int64_t{Value} + added < Max; }
    void RequireTime(int64_t now) const;
};

}  // namespace Velmora::Model
