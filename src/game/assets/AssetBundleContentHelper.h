#pragma once

#include "client/media/bundles/AssetBundleCollection.h"

namespace Lumo::Sdk {
class CommandPipeline;
}

namespace Velmora::AssetBundleContentHelper {

using Manifest = Shared<Kestrix::Sdk::AssetBundleManager::AssetBundleCollection>;

/// Fetches the manifest that the service's content names for this platform, and gives each downloadable bundle its
/// address. `onCollection` gets nothing when there is no manifest, or none that can be read. Once in a session.
void LoadCollection(const Shared<Lumo::Sdk::CommandPipeline>& pipeline, Action<Manifest> onCollection);

}  // namespace Velmora::AssetBundleContentHelper
