#pragma once

#include "pipeline/Protocol.h"

namespace Lumo::Sdk {

class ISerializer;
class PrimaryModel;

/// What the application tells the pipeline, and how it hears back.
struct PipelineOptions {
    std::string ServerEndpoint;
    uint32_t ServerPort = 0;
    std::string GameCode;
    std::string GameVersion;

    // Sent when a session is created for a device that has no token yet.
    std::string ClientVersion;
    std::string DeviceModel;
    std::string DeviceLanguage;
    std::string DeviceCountryCode;
    std::string GraphicsDeviceName;
    std::string GraphicsMemory;
    std::string ScreenWidth;
    std::string ScreenHeight;
    std::string SystemMemory;
    std::string ConnectionType;
    OptionalText DeviceOperatingSystem;
    std::string AdvertisingIdentifier;

    /// The outside services whose tokens the game service should return.
    List<std::string> ExternalServiceNames;

    /// The primary model, and the application version that the service names.
    Action<Shared<PrimaryModel>, const std::string&> OnSessionCreated;

    /// The owner must store the token: it is the player's only credential.
    Action<const Bytes&> OnDeviceTokenCreated;
    Action<const OrderedMap<std::string, std::string>&> OnServiceTokensCreated;
    Action<SdkTransportError, const std::string&> OnError;
    Action<const ServerStatus&> OnServerStatus;

    /// Must outlive the pipeline.
    const ISerializer* Serializer = nullptr;

    /// Throws `ArgumentNullException`, naming the first required option that is missing.
    void EnsureOptions() const;
};

}  // namespace Lumo::Sdk
