#pragma once

#include "assetbuild/Layout.h"

namespace AssetBuild {

/// Loads every file that the build has made, and returns the problems as "file:line: what". A
/// bundle's files see only the data folder and the bundles that it depends on.
std::vector<std::string> Check(const Layout& layout);

}  // namespace AssetBuild
