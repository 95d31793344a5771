#pragma once

#include <map>

#include "assetbuild/Layout.h"
#include "core/types/TypeInfo.h"

namespace AssetBuild {

struct ReachRules {
    /// The base of the screens, which are reached by being opened rather than placed.
    const TypeInfo* Screens = nullptr;
    /// Those kept unplaced on purpose, each with the reason. A name that ends in "*" stands for all that begin so.
    std::map<std::string, std::string, std::less<>> KeptUnplaced;

    /// The entry that stands for it, if any.
    const std::string* KeptEntry(std::string_view name) const;
};

/// The described components and screens of the game that nothing the player can do brings into being: no scene,
/// template or other authored file names the component and no source file but its own adds it, or no source file but
/// its own opens the screen. Only `sources` are read, so a screen that only a test opens is unreachable. Each is
/// returned as "Name: what is missing", except those kept unplaced. An entry of that list that keeps nothing back, as
/// its component is reached after all or there is none of its name, is a problem too.
std::vector<std::string> CheckReach(const Layout& layout, const std::filesystem::path& sources,
                                    const ReachRules& rules);

}  // namespace AssetBuild
