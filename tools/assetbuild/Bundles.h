#pragma once

#include "assetbuild/Layout.h"

namespace AssetBuild {

/// Packs the bundles that have no description, deletes those that have no folder, and keeps the manifest and its tables
/// in step. Returns the number of bundles packed or deleted.
int PackBundles(const Layout& layout);

}  // namespace AssetBuild
