#pragma once

#include <exception>
#include <functional>
#include <string>

#include "core/Event.h"
#include "core/types/Enums.h"

namespace Engine {

/// What keeps a save from the disk, as the player can act on it.
enum class SaveProblem { None, NoSpace, NoPermission, NoAnswer, Other };
ENUM_NAMES(SaveProblem, None, NoSpace, NoPermission, NoAnswer, Other);

/// The problem behind a failed file operation: a full disk or an exhausted quota is no space, a closed folder or a
/// read-only disk no permission, and one that timed out, as a save that has not landed for seconds, no answer.
SaveProblem SaveProblemOf(const std::exception& error);

/// Whether what the game keeps on this device (the models, the preferences, the records kept offline) can be saved,
/// over all that keep something, so that a full disk is told once and not once for each of them. Saving works once
/// the last save of each keeper worked. Of this run of the engine, which begins as if every save had worked. Main
/// thread only.
///
/// While saving fails, the keepers that fail save again by themselves: `c_firstRetry` seconds of real time after the
/// first failure, then twice as long after each try, up to `c_longestRetry`. So a disk that comes back is saved to
/// within seconds, though nothing else happens in the game.
namespace SaveHealth {

inline constexpr double c_firstRetry = 2;
inline constexpr double c_longestRetry = 16;

/// Records how the latest save of `keeper` went, with how to save it again, if it can. When it worked, the keepers that
/// still fail save again at once, for the disk that came back for one has come back for them.
void Tell(const std::string& keeper, SaveProblem problem, Action<> saveAgain = {});

/// Has `holdsUnwritten` say whether `keeper` holds saves handed over that are not on the disk yet. Once a failure is
/// told, saving is told to work again only when no keeper holds any, though every keeper's last save worked: a disk
/// that answers a read again may still hold a save. The keeper tells its saves that land, as it tells any.
void WatchUnwritten(const std::string& keeper, std::function<bool()> holdsUnwritten);

/// The problem of the first keeper whose last save failed, if any; else, once one was told, that problem for as long
/// as a keeper holds saves not yet on the disk.
SaveProblem Now();

/// Raised when saving stops working, works again, or fails for another reason.
Event<SaveProblem>& Changed();

}  // namespace SaveHealth
}  // namespace Engine
