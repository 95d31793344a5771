/*
 * Computes the time as a base, either a frozen moment or the system's clock, plus a shift, both
 * guarded by one mutex.
 */
#include "engine/platform/WallClock.h"

#include <ctime>
#include <mutex>
#include <optional>

namespace Engine::WallClock {
namespace {

using namespace std::chrono;

std::mutex s_mutex;
std::optional<TimePoint> s_frozenAt;
nanoseconds s_shift{};

// Base and shift change under one lock, so no reader pairs a new base with an old shift; freezing
// and releasing both drop earlier advances.
void Restart(std::optional<TimePoint> frozenAt) {
    const std::scoped_lock lock(s_mutex);
    s_frozenAt = frozenAt;
    s_shift = {};
}

}  // namespace

TimePoint UtcNow() {
    const std::scoped_lock lock(s_mutex);
    return s_frozenAt.value_or(system_clock::now()) + s_shift;
}

std::int64_t UnixMilliseconds() {
    // `floor` rounds towards the past before 1970 too: -0.5 ms becomes -1, not 0.
    return floor<milliseconds>(UtcNow().time_since_epoch()).count();
}

std::int64_t FileTime() {
    using Ticks = duration<std::int64_t, std::ratio<1, 10'000'000>>;
    constexpr Ticks c_unixEpoch = sys_days{1970y / 1 / 1} - sys_days{1601y / 1 / 1};
    return (c_unixEpoch + floor<Ticks>(UtcNow().time_since_epoch())).count();
}

seconds LocalOffset(TimePoint at) {
    const std::time_t time = system_clock::to_time_t(at);
    std::tm local{};
    // `localtime_r` need not read the time zone setting itself, so it is loaded first.
    tzset();
    localtime_r(&time, &local);
    return seconds(local.tm_gmtoff);
}

void Freeze(TimePoint now) {
    Restart(now);
}

void Advance(nanoseconds step) {
    const std::scoped_lock lock(s_mutex);
    s_shift += step;
}

void Release() {
    Restart(std::nullopt);
}

}  // namespace Engine::WallClock
