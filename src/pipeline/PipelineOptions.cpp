/*
 * Checks the required options in a fixed order and throws at the first one missing.
 */
#include "pipeline/PipelineOptions.h"

namespace Lumo::Sdk {

void PipelineOptions::EnsureOptions() const {
    // The parameter is generic so that flags, callbacks and the serializer pointer can all be
    // tested as conditions.
    const auto require = [](const auto& isPresent, std::string_view name) {
        if (!isPresent) throw ArgumentNullException(Format("Value cannot be null. Parameter name: {0}", name));
    };
    // Only null is refused here, so an empty text passes, unlike the strings below.
    require(!DeviceOperatingSystem.IsNull(), "DeviceOperatingSystem");
    require(!GameCode.empty(), "GameCode");
    require(!GameVersion.empty(), "GameVersion");
    require(!ServerEndpoint.empty(), "ServerEndpoint");
    require(ServerPort != 0, "ServerPort");
    require(OnSessionCreated, "OnSessionCreated");
    require(OnDeviceTokenCreated, "OnDeviceTokenCreated");
    require(OnServiceTokensCreated, "OnServiceTokensCreated");
    require(OnError, "OnError");
    require(OnServerStatus, "OnServerStatus");
    require(Serializer, "Serializer");
}

}  // namespace Lumo::Sdk
