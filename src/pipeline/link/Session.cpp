/*
 * Opens the transport with a token that either creates a session or resumes the current one, and
 * acts on the service's reply. A successful reply sets the shared State to Connected and then
 * resends the queued requests. CheckTimeouts has to be called repeatedly: it compares the link's
 * clock with the times of the last traffic and decides whether to send a heartbeat, reconnect or
 * end the session. Logging out and creating anew are left to the owner's callbacks.
 */
#include "pipeline/link/Session.h"

#include "service/messages/LumoMessageBuilder.h"
#include "service/messages/LumoMessageReader.h"

namespace Lumo::Sdk {
namespace {

/// Calls a copy of the handler, since the owner may answer by setting the pipeline up again, which replaces it.
void Notify(const PipelineOptions& options, const ServerStatus& status) {
    const auto onServerStatus = options.OnServerStatus;
    onServerStatus(status);
}

}  // namespace

Session::Session(ServiceLink& link, IncomingMessages& incoming, const std::string& deviceOSFamily, Owner owner)
    : _link(link), _incoming(incoming), _owner(std::move(owner)) {
    _sessionCreationData.Add("DeviceOSFamily", deviceOSFamily);
}

// Copies the options as they are now. A later change to them reaches a creation token only after
// another call.
void Session::DescribeDevice() {
    const PipelineOptions& options = _link.Options;
    _sessionCreationData.Set("Device", options.DeviceModel);
    _sessionCreationData.Set("DeviceOS", options.DeviceOperatingSystem);
    _sessionCreationData.Set("ConnectionType", options.ConnectionType);
    _sessionCreationData.Set("DeviceCountryCode", options.DeviceCountryCode);
    _sessionCreationData.Set("DeviceLanguage", options.DeviceLanguage);
    _sessionCreationData.Set("DeviceModel", options.DeviceModel);
    _sessionCreationData.Set("GraphicsDeviceName", options.GraphicsDeviceName);
    _sessionCreationData.Set("GraphicsMemory", options.GraphicsMemory);
    _sessionCreationData.Set("ScreenHeight", options.ScreenHeight);
    _sessionCreationData.Set("ScreenWidth", options.ScreenWidth);
    _sessionCreationData.Set("SystemMemory", options.SystemMemory);
    _sessionCreationData.Set("ClientVersion", options.ClientVersion);
    if (!options.AdvertisingIdentifier.empty()) {
        _sessionCreationData.Set("AdvertisingIdentifier", options.AdvertisingIdentifier);
    }
}

void Session::Create(const Optional<Bytes>& deviceToken) {
    // Both times restart here, so that CheckTimeouts measures silence from this attempt and not
    // from an earlier connection.
    _link.LastReceivedMessageTime = _link.LastSentMessageTime = _link.Time();
    _link.State = ConnectionState::Connecting;
    _reconnectAttempt = 0;
    // An empty id marks that no session exists: OnCreateSession then accepts a new one, and
    // Reconnect repeats the creation instead of resuming.
    _sessionId.clear();
    _partialFrameTime.reset();
    // The state is Connecting, so this event only enters the queue and leaves with the resend in
    // Establish.
    _link.Track({"ConnectStart"});

    try {
        if (deviceToken) _deviceToken = deviceToken;
        _authToken = ToBase64(CreateToken(deviceToken));
        OpenTransport();
    } catch (const std::exception& error) {
        // The state stays Connecting after a failure, so CheckTimeouts tries again once more than
        // 10,000 ms have passed without a message.
        _link.LogAndReport(SdkTransportError::CreateSession, Format("CreateSession {0}", ErrorText(error)));
    }
}

void Session::Reconnect() {
    // Drops what was held back before the resume token names the last message handled, since the
    // service sends everything after that one again.
    _incoming.AwaitResend();
    _partialFrameTime.reset();
    _reconnectStartTime = _link.Time();
    ++_reconnectAttempt;
    _link.State = ConnectionState::Reconnecting;
    _link.Log->Debug([&] { return Format("Reconnect {0}", _reconnectAttempt); });
    _link.Track({"ReconnectStart"});

    try {
        // Without a session the token is still that of `Create`, so the attempt repeats the creation.
        if (!_sessionId.empty()) _authToken = ToBase64(ResumeToken());
        OpenTransport();
    } catch (const std::exception& error) {
        _link.LogAndReport(SdkTransportError::Connection, Format("Reconnect {0}", ErrorText(error)));
    }
}

// The Guid is drawn once for each token built. A reconnect before any session exists reuses the
// stored token and so repeats the same Guid.
Bytes Session::CreateToken(const Optional<Bytes>& deviceToken) const {
    LumoMessageBuilder token = LumoMessageBuilder::Command();
    token.Write(PlatformCommand::CreateSession).Write(_link.Options.GameCode).Write(_link.Options.GameVersion);
    token.Write(deviceToken.value_or(Bytes())).Write(Guid::NewGuid());
    // The device is described only when no token was given. A token that is present but empty
    // leaves the description out.
    if (!deviceToken) token.Write(_sessionCreationData);
    return token.Write(_link.Options.ExternalServiceNames).BuildCopy();
}

Bytes Session::ResumeToken() const {
    LumoMessageBuilder token = LumoMessageBuilder::Command();
    token.Write(PlatformCommand::ResumeSession).WriteRaw(_sessionId).Write(_incoming.LastHandledMessageSequence());
    return token.Write(_link.Options.GameCode).Write(*_deviceToken).BuildCopy();
}

void Session::OpenTransport() {
    _link.Transport->Open(_link.Options.ServerEndpoint, _link.Options.ServerPort, _authToken);
}

void Session::OnFrameReceived() {
    _link.LastReceivedMessageTime = _link.Time();
    // Takes the bytes of complete frames as the new baseline, so that CheckConnected sees only
    // those that arrived since.
    _lastBytesReceived = _link.Transport->BytesReceived();
    _partialFrameTime.reset();
}

void Session::OnCreateSession(LumoMessageReader& reply) {
    using enum CreateSessionStatus;
    _link.Log->Trace([] { return "OnCreateSession"; });

    const auto status = static_cast<CreateSessionStatus>(reply.ReadByte());
    if (status == PlayerBanned) {
        // A braced list is evaluated from left to right, which keeps these reads in the order of
        // the fields in the reply.
        return Notify(_link.Options, {ServerStatusSeverity::Error, ServerStatusKind::PlayerBlocked, reply.ReadInt64(),
                                      reply.ReadString()});
    }
    if (status == InternalServerError) {
        return _link.Report(SdkTransportError::CreateSession, "Internal server error: " + reply.ReadString());
    }

    // Read ahead of the branches below because the fields that they read come after it.
    Bytes sessionId = reply.ReadBytesCopy(SessionIdSize);
    if (!_sessionId.empty()) {
        // A repeated creation can be answered twice. The same id again is ignored, and a different
        // one is reported while the current session stays.
        if (sessionId != _sessionId) _link.LogAndReport(SdkTransportError::CreateSession, "Session already created");
    } else if (status == ReconnectRequired) {
        _link.Log->Info([] { return "Server requested reconnect"; });
        _owner.CreateAgain(_deviceToken);
    } else if (status == OK || status == DeviceTokenCreated) {
        Establish(std::move(sessionId), status == DeviceTokenCreated, reply);
    } else {
        _link.Report(SdkTransportError::CreateSession,
                     Format("Unable to create session. Status={0}. {1}", status, reply.ReadString()));
    }
}

// The reads follow the order of the reply's fields, and the device token is there only if a new
// one was made. Moving or skipping a read would shift all those after it.
void Session::Establish(Bytes sessionId, bool hasNewDeviceToken, LumoMessageReader& reply) {
    _reconnectAttempt = 0;
    // Has to come before ResendAfter, since Dispatch drops frames in any other state.
    _link.State = ConnectionState::Connected;
    _sessionId = std::move(sessionId);
    _link.SynchroniseClock(reply.ReadInt64());
    // Stamped again because the clock has just moved. If the device shows 5,000 and the service
    // 4,000, Time() now gives 4,000, and a stamp of 5,000 would lie in the future.
    _link.LastReceivedMessageTime = _link.Time();
    _publicId = reply.ReadGuid();
    if (hasNewDeviceToken) {
        _deviceToken = reply.ReadBytesCopy();
        _link.Options.OnDeviceTokenCreated(*_deviceToken);
    }
    const std::string applicationVersion = reply.ReadString();
    _cdnUrlBaseAddress = reply.ReadString();
    const StringDictionary serviceTokens = reply.ReadDictionary();

    // 0 resends the whole queue, including requests made before this session or left over from an
    // earlier one.
    _link.ResendAfter(0);
    _link.Track({"ConnectComplete"});
    _link.Options.OnServiceTokensCreated(serviceTokens);
    _owner.OnCreated(applicationVersion);
}

void Session::OnResumeSession(LumoMessageReader& reply) {
    _link.Log->Trace([] { return "OnResumeSession"; });
    if (_sessionId.empty()) return _link.LogAndReport(SdkTransportError::Connection, "Session not created");

    const auto status = static_cast<ResumeSessionStatus>(reply.ReadByte());
    // A refusal leaves the state at Reconnecting and the queue untouched.
    if (status != ResumeSessionStatus::OK) {
        const std::string text = Format("Unable to resume session: {0} {1}", status, reply.ReadString());
        // The text is this function's, so the lambda's return copies it whatever its constness.
        _link.Log->Trace([&] { return text; });  // NOLINT(performance-no-automatic-move)
        return _link.Report(SdkTransportError::ForcedDisconnect, text);
    }

    _reconnectAttempt = 0;
    _link.State = ConnectionState::Connected;
    // The reply names the request after which to resend. Those up to that number are not sent
    // again but remain queued until acknowledged.
    _link.ResendAfter(reply.ReadInt64());
    _link.Track({"ReconnectComplete"});
}

void Session::OnServerStatus(LumoMessageReader& notice) {
    const ServerStatus status{static_cast<ServerStatusSeverity>(notice.ReadByte()),
                              static_cast<ServerStatusKind>(notice.ReadByte()), notice.ReadInt64(),
                              notice.ReadString()};
    _link.Log->Info([&] { return Format("Server status {0} {1} {2}", status.Severity, status.Type, status.Message); });
    // The logout comes before the notice, so the owner's handler runs when the session has already
    // been given up.
    if (status.Severity == ServerStatusSeverity::Error) _owner.Logout();
    Notify(_link.Options, status);
}

void Session::CheckTimeouts() {
    const int64_t now = _link.Time();
    // Checked first and in every state. Heartbeats renew the time of sending, so a connected
    // session gets here mainly when the checks themselves have paused for over 300,000 ms.
    if (now > _link.LastSentMessageTime + SessionIdleTimeout) {
        Trace("No message sent for {0}ms, close session", now - _link.LastSentMessageTime);
        End(SdkTransportError::ForcedDisconnect, "Idle Timeout");
    } else if (_link.State == ConnectionState::Reconnecting) {
        CheckReconnecting(now);
    } else if (_link.State == ConnectionState::Connected) {
        CheckConnected(now);
    } else if (now > _link.LastReceivedMessageTime + ReconnectThreshold) {
        Trace("Not connected in {0}ms, reconnecting", now - _link.LastReceivedMessageTime);
        Reconnect();
    }
}

void Session::CheckReconnecting(int64_t now) {
    if (now <= _reconnectStartTime + ReconnectThreshold) return;
    // The maximum is 30,000 / 10,000 - 1 = 2. After 10,000 ms of silence the first attempt starts,
    // 10,000 ms later the second, and after another 10,000 ms the session ends, about 30,000 ms in
    // all.
    if (_reconnectAttempt >= MaxReconnectAttempts) {
        Trace("No message received for {0}ms, close session", now - _link.LastReceivedMessageTime);
        End(SdkTransportError::Connection, "Timeout");
    } else {
        Trace("Not reconnected in {0}ms, retrying", now - _reconnectStartTime);
        Reconnect();
    }
}

// Takes at most one action per call, the first that is due, so the signs of a broken link come
// before the heartbeat.
void Session::CheckConnected(int64_t now) {
    static const Bytes s_heartbeat = LumoMessageBuilder::Command().Write(PlatformCommand::Heartbeat).BuildCopy();
    // From the first message that still waits: its gap may have been filled while a later one stays open, which is
    // waited for no longer.
    const Optional<int64_t> missedSince = _incoming.HeldBackSince();
    const int64_t bytesReceived = _link.Transport->BytesReceived();

    if (now > _link.LastReceivedMessageTime + ReconnectThreshold) {
        Trace("No message received for {0}ms, reconnecting", now - _link.LastReceivedMessageTime);
        Reconnect();
    } else if (_partialFrameTime && now > *_partialFrameTime + FrameTimeout) {
        Trace("A frame has not completed in {0}ms, reconnecting", now - *_partialFrameTime);
        Reconnect();
    } else if (now > _link.LastSentMessageTime + HeartbeatThreshold) {
        Trace("No message sent for {0}ms, sending heartbeat", now - _link.LastSentMessageTime);
        // Dispatch renews the time of sending, which spaces heartbeats at least 5,000 ms apart.
        // They carry no sequence number and are not queued for a resend.
        _link.Dispatch(s_heartbeat);
    } else if (missedSince && now > *missedSince + HeartbeatThreshold) {
        _link.Log->Info(
            [&] { return Format("No missed message received for {0}ms, reconnecting", now - *missedSince); });
        Reconnect();
    } else if (bytesReceived > _lastBytesReceived) {
        // A large message is on its way in: it keeps the link alive, and the heartbeat waits, for a while.
        Trace("Reset timeouts, received {0} bytes", bytesReceived - _lastBytesReceived);
        _lastBytesReceived = bytesReceived;
        _link.LastReceivedMessageTime = _link.LastSentMessageTime = now;
        // Set only at the first sign of the frame. If that is at 100,000, later bytes keep
        // renewing the times above, but a check after 130,000 still reconnects unless a frame has
        // completed.
        if (!_partialFrameTime) _partialFrameTime = now;
    }
}

// Logs out before reporting, so a handler that sets up a new session is not undone by the logout.
void Session::End(SdkTransportError kind, const std::string& reason) {
    _owner.Logout();
    _link.Report(kind, reason);
}

void Session::Trace(std::string_view format, int64_t value) const {
    _link.Log->Trace([&] { return Format(format, value); });
}

}  // namespace Lumo::Sdk
