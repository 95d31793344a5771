#pragma once

#include <cstdint>

// Content gives durations in 32 bits, and the service multiplies them in 32 bits too: beyond 24 days they wrap.

namespace Velmora::Model {

constexpr int64_t SecondsToMillis(int32_t seconds) {
    return static_cast<int32_t>(seconds * int64_t{1'000});
}

constexpr int64_t MinutesToMillis(int32_t minutes) {
    return static_cast<int32_t>(minutes * int64_t{60'000});
}

}  // namespace Velmora::Model
