#pragma once

#include <chrono>
#include <cstdint>

/// The calendar clock. It follows the system's until a test takes it over. Safe on any thread.
namespace Engine::WallClock {

using TimePoint = std::chrono::system_clock::time_point;

TimePoint UtcNow();
std::int64_t UnixMilliseconds();

/// Ticks of 100 ns since the start of 1601.
std::int64_t FileTime();

/// What to add to a UTC time to get the local time at that moment.
std::chrono::seconds LocalOffset(TimePoint at);

/// Stops the clock at `now`; from then on only `Advance` moves it.
void Freeze(TimePoint now);
/// Moves a frozen clock, or shifts a running one.
void Advance(std::chrono::nanoseconds step);
/// Back to the system's clock.
void Release();

}  // namespace Engine::WallClock
