#pragma once

#include <string>

namespace Velmora {

/// The name under which people know an Apple device, as "iPad 2" for "iPad2,4"; any other text comes back unchanged.
std::string DeviceModelName(const std::string& identifier);

}  // namespace Velmora
