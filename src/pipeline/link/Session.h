#pragma once

#include "pipeline/link/IncomingMessages.h"

namespace Lumo::Sdk {

/// Creates the session at the game service and keeps it alive. A lost connection is noticed by silence alone, and the
/// session is then resumed.
class Session {
public:
    // In milliseconds.
    static constexpr int64_t Timeout = 30'000;
    static constexpr int64_t HeartbeatThreshold = 5'000;
    static constexpr int64_t ReconnectThreshold = 2 * HeartbeatThreshold;
    static constexpr int64_t SessionIdleTimeout = 300'000;
    static constexpr int MaxReconnectAttempts = Timeout / ReconnectThreshold - 1;
    /// The longest that the bytes of an unfinished frame count as a sign of life. A frame that is still incomplete
    /// after that is given up for a broken link, so that a peer which trickles bytes cannot hold the session.
    static constexpr int64_t FrameTimeout = Timeout;

    /// What the session asks of the pipeline.
    struct Owner {
        /// Receives the application version that the service names.
        Action<const std::string&> OnCreated;
        Action<Optional<Bytes>> CreateAgain;
        Action<> Logout;
    };

    Session(ServiceLink& link, IncomingMessages& incoming, const std::string& deviceOSFamily, Owner owner);

    /// Empty until a session has been created.
    const Bytes& Id() const { return _sessionId; }
    Guid PublicId() const { return _publicId; }
    const Optional<Bytes>& DeviceToken() const { return _deviceToken; }
    const std::string& CdnUrlBaseAddress() const { return _cdnUrlBaseAddress; }

    /// Takes the description of the device from the link's options.
    void DescribeDevice();

    /// Without a token the service makes a new player. An empty token is still a token.
    void Create(const Optional<Bytes>& deviceToken);
    void Reconnect();
    void CheckTimeouts();

    void OnFrameReceived();
    void OnCreateSession(LumoMessageReader& reply);
    void OnResumeSession(LumoMessageReader& reply);
    void OnServerStatus(LumoMessageReader& notice);

private:
    Bytes CreateToken(const Optional<Bytes>& deviceToken) const;
    Bytes ResumeToken() const;
    void OpenTransport();
    void Establish(Bytes sessionId, bool hasNewDeviceToken, LumoMessageReader& reply);
    void CheckConnected(int64_t now);
    void CheckReconnecting(int64_t now);
    void End(SdkTransportError kind, const std::string& reason);
    void Trace(std::string_view format, int64_t value) const;

    ServiceLink& _link;
    IncomingMessages& _incoming;
    Owner _owner;
    OrderedMap<std::string, std::string> _sessionCreationData;

    Bytes _sessionId;
    Guid _publicId;
    Optional<Bytes> _deviceToken;
    std::string _cdnUrlBaseAddress;
    std::string _authToken;

    int64_t _reconnectStartTime = 0;
    int _reconnectAttempt = 0;
    int64_t _lastBytesReceived = 0;
    /// Since when the bytes of an unfinished frame have been arriving; none while no frame is under way.
    Optional<int64_t> _partialFrameTime;
};

}  // namespace Lumo::Sdk
