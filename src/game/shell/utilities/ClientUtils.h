#pragma once

#include "core/Core.h"
#include "core/io/Bytes.h"

namespace Velmora::ClientUtils {

void SendClientDeviceAnalytics();
/// "Offline", "Cellular" or "Wifi".
std::string GetNetworkStateForAnalytics();

/// A file of the read-only data folder. Throws when it cannot be read.
Bytes LoadFileFromStreamingAssets(const std::string& relativeFilePath);

/// Gives background loading less of each frame, until the reset. The two do not nest.
void DecreaseLoadingPriority();
void ResetLoadingPriority();

}  // namespace Velmora::ClientUtils
