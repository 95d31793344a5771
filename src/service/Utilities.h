#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/Errors.h"

namespace Lumo::Sdk {

namespace DateTimeExtensions {

/// UTC in ticks of 100 ns, which reach further than the system clock's own unit.
using DateTime = std::chrono::sys_time<std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>>;

inline constexpr DateTime UnixEpoch{};

/// Both truncate toward the epoch.
template <class Unit>
constexpr int64_t ToUnixTimeMilliseconds(std::chrono::sys_time<Unit> time) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}
template <class Unit>
constexpr int64_t ToUnixTimeSeconds(std::chrono::sys_time<Unit> time) {
    return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
}

/// The first and the last millisecond that a date-time holds: years 1 to 9999.
inline constexpr int64_t MinUnixTimeMilliseconds = -62'135'596'800'000;
inline constexpr int64_t MaxUnixTimeMilliseconds = 253'402'300'799'999;

/// Throws for a time outside years 1 to 9999, which would also overflow the ticks.
constexpr DateTime FromUnixTimeMilliseconds(int64_t milliseconds) {
    if (milliseconds < MinUnixTimeMilliseconds || milliseconds > MaxUnixTimeMilliseconds) {
        throw ArgumentOutOfRangeException("The time lies outside the years 1 to 9999");
    }
    return UnixEpoch + std::chrono::milliseconds(milliseconds);
}

}  // namespace DateTimeExtensions

namespace StringExtensions {

/// FNV-1a over UTF-16 units, but started from their count in place of the usual basis.
int32_t GetFnv1aHashCode(std::string_view text);

}  // namespace StringExtensions

struct ProfanityFilterResult {
    bool Approved = false;
    int32_t Risk = 0;
    int32_t Trust = 0;
    std::string HashedText;
};

}  // namespace Lumo::Sdk
