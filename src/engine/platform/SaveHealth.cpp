#include "engine/platform/SaveHealth.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "core/Core.h"
#include "core/io/Files.h"
#include "engine/scene/Host.h"
#include "engine/scene/Time.h"

namespace Engine {
namespace {

struct Keeper {
    SaveProblem Problem = SaveProblem::None;
    Action<> SaveAgain;
};

struct Health {
    OrderedMap<std::string, Keeper> Keepers;
    OrderedMap<std::string, std::function<bool()>> HoldsUnwritten;
    SaveProblem Told = SaveProblem::None;
    Event<SaveProblem> Changed;
    /// While a save fails: when the failing keepers try again, and how long after that the next try comes.
    Optional<double> RetryAt;
    double RetryDelay = SaveHealth::c_firstRetry;

    /// The problem of the first keeper that fails; else the one told, while a save handed over waits.
    SaveProblem Now() const {
        for (const auto& [name, keeper] : Keepers) {
            if (keeper.Problem != SaveProblem::None) return keeper.Problem;
        }
        if (Told == SaveProblem::None) return SaveProblem::None;
        for (const auto& [name, holdsUnwritten] : HoldsUnwritten) {
            if (holdsUnwritten()) return Told;
        }
        return SaveProblem::None;
    }
};

Health& State() {
    return PerHost<Health>();
}

void SaveAgainWhatFails(const Health& health) {
    const auto keepers = health.Keepers;
    for (const auto& [name, keeper] : keepers) {
        if (keeper.Problem != SaveProblem::None && keeper.SaveAgain) keeper.SaveAgain();
    }
}

/// Nothing tells the game that the disk has come back, so what fails tries again by itself, less often the longer it
/// fails.
void RetryWhenDue() {
    Health& health = State();
    const double now = Time::PreciseUnscaledNow();
    if (!health.RetryAt || now < *health.RetryAt) return;
    health.RetryDelay = std::min(health.RetryDelay * 2, SaveHealth::c_longestRetry);
    health.RetryAt = now + health.RetryDelay;
    SaveAgainWhatFails(health);
}

const FrameHook s_retry{Phase::Platform, &RetryWhenDue};

}  // namespace

SaveProblem SaveProblemOf(const std::exception& error) {
    std::error_code reason;
    if (const auto* refused = dynamic_cast<const FileSystemException*>(&error)) reason = refused->Reason;
    if (const auto* refused = dynamic_cast<const std::filesystem::filesystem_error*>(&error)) reason = refused->code();
    // Compared as numbers: a quota is no std::errc, so the categories do not match it to one another.
    const bool isErrno = reason.category() == std::generic_category() || reason.category() == std::system_category();
    const auto is = [&](int number) { return isErrno && reason.value() == number; };
    if (is(ENOSPC) || is(EDQUOT) || is(EFBIG)) return SaveProblem::NoSpace;
    if (is(EACCES) || is(EPERM) || is(EROFS)) return SaveProblem::NoPermission;
    if (is(ETIMEDOUT)) return SaveProblem::NoAnswer;
    return SaveProblem::Other;
}

namespace SaveHealth {

void Tell(const std::string& keeper, SaveProblem problem, Action<> saveAgain) {
    Health& health = State();
    health.Keepers.Set(keeper, {problem, std::move(saveAgain)});
    if (problem == SaveProblem::None) SaveAgainWhatFails(health);
    const SaveProblem now = health.Now();
    if (now == SaveProblem::None) {
        health.RetryAt.reset();
        health.RetryDelay = c_firstRetry;
    } else if (!health.RetryAt) {
        health.RetryAt = Time::PreciseUnscaledNow() + health.RetryDelay;
    }
    if (std::exchange(health.Told, now) != now) health.Changed.Raise(now);
}

void WatchUnwritten(const std::string& keeper, std::function<bool()> holdsUnwritten) {
    State().HoldsUnwritten.Set(keeper, std::move(holdsUnwritten));
}

SaveProblem Now() {
    return State().Now();
}

Event<SaveProblem>& Changed() {
    return State().Changed;
}

}  // namespace SaveHealth
}  // namespace Engine
