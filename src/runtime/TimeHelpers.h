#pragma once

#include <cstdint>

#include "engine/scene/Time.h"

namespace Kestrix::Sdk::Helpers::TimeHelpers {

/// The scaled frame clock. It is computed in single precision, so it grows coarser the longer the game runs.
inline std::int64_t GetTimeInMilliseconds() {
    return static_cast<std::int64_t>(Engine::Time::Now() * 1000.f);
}

}  // namespace Kestrix::Sdk::Helpers::TimeHelpers
