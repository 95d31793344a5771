/*
 * Finds the folders for saved data, cache and shipped data, each of which an override can replace.
 * The two user folders are worked out and created again on each call, while the search for shipped
 * data is kept once it succeeds.
 */
#include "engine/platform/Folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>

#include "core/Errors.h"

namespace Engine::Folders {
namespace {

namespace fs = std::filesystem;

// No lock guards this, so Override must not run while another thread asks for a folder.
Overrides s_overrides;

/// A relative value counts as unset, as the XDG rules say.
fs::path PathFromEnvironment(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value == '/' ? value : "";
}

fs::path Home() {
    if (fs::path home = PathFromEnvironment("HOME"); !home.empty()) return home;
    if (const passwd* user = getpwuid(getuid())) return user->pw_dir;
    throw IOException("Cannot find the home folder: set HOME");
}

// An override is used as it stands; only the usual places get "velmora" appended.
fs::path UserFolder(const fs::path& overridden, const char* variable, const char* underHome) {
    fs::path folder = overridden;
    if (folder.empty()) {
        const fs::path base = PathFromEnvironment(variable);
        folder = (base.empty() ? Home() / underHome : base) / "velmora";
    }
    std::error_code error;
    // create_directories returns true only when it made the folder, so one that already exists
    // keeps its permissions.
    if (fs::create_directories(folder, error)) fs::permissions(folder, fs::perms::owner_all, error);
    if (error) throw IOException("Cannot create the folder " + folder.string() + ": " + error.message());
    return folder;
}

// Starts from the executable's real path: /usr/bin/velmora looks in /usr/bin/data, then in
// /usr/share/velmora.
fs::path FindReadOnlyData() {
    const fs::path programFolder = fs::read_symlink("/proc/self/exe").parent_path();
    fs::path beside = programFolder / "data";
    fs::path installed = programFolder.parent_path() / "share" / "velmora";
    if (fs::is_directory(beside)) return beside;
    if (fs::is_directory(installed)) return installed;
    throw IOException("Cannot find the game's data in " + beside.string() + " or " + installed.string());
}

}  // namespace

fs::path PersistentData() {
    return UserFolder(s_overrides.PersistentData, "XDG_DATA_HOME", ".local/share");
}

fs::path TemporaryCache() {
    return UserFolder(s_overrides.TemporaryCache, "XDG_CACHE_HOME", ".cache");
}

fs::path ReadOnlyData() {
    if (!s_overrides.ReadOnlyData.empty()) return s_overrides.ReadOnlyData;
    // A search that throws leaves this unset, so the next call searches again.
    static const fs::path s_found = FindReadOnlyData();
    return s_found;
}

Overrides Override(Overrides overrides) {
    return std::exchange(s_overrides, std::move(overrides));
}

}  // namespace Engine::Folders
