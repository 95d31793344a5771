#pragma once

#include <filesystem>

/// Where the program keeps things. All paths are absolute and do not depend on the working directory.
namespace Engine::Folders {

/// `$XDG_DATA_HOME/velmora`, created owner-only on first use. Throws when it cannot be.
std::filesystem::path PersistentData();

/// `$XDG_CACHE_HOME/velmora`, likewise. Its contents may vanish between runs.
std::filesystem::path TemporaryCache();

/// What the asset build made: `data` beside the executable, else `share/velmora` under the install prefix. Throws, with
/// one line fit to show to the user, when neither exists.
std::filesystem::path ReadOnlyData();

/// For tests and tools. An empty path keeps the usual place of that folder.
struct Overrides {
    std::filesystem::path PersistentData{};
    std::filesystem::path TemporaryCache{};
    std::filesystem::path ReadOnlyData{};
};

/// Returns the overrides that were in force.
Overrides Override(Overrides overrides);

}  // namespace Engine::Folders
