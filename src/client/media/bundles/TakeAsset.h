#pragma once

#include "engine/assets/Asset.h"
#include "engine/routines/Routine.h"

namespace Kestrix::Sdk::AssetBundleManager {

/// Downloads an asset's bundles, loads the asset and unloads its bundle again. `asset`, which belongs to the routine
/// that awaits this one, stays empty when the download is cancelled or anything fails; a failure is logged. Several may
/// take from one bundle at once.
Engine::Routine TakeAsset(std::string assetName, const std::type_info& type, Shared<Engine::Asset>& asset);

}  // namespace Kestrix::Sdk::AssetBundleManager
