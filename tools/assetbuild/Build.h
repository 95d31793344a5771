#pragma once

#include "assetbuild/Layout.h"

namespace AssetBuild {

struct Sources {
    std::filesystem::path Authored;
    /// Folders of `Authored` to leave out.
    std::vector<std::filesystem::path> Skipped{};
    /// Laid out like `Authored`.
    std::vector<std::filesystem::path> Generated{};
};

/// Brings the data folder and the bundles up to date, redoing only what has changed and deleting what no longer has a
/// source. Returns the number of files written or deleted. Throws a message that names the file at fault.
int Build(const Sources& sources, const Layout& layout);

}  // namespace AssetBuild
