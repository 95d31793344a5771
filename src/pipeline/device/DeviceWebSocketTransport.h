#pragma once

#include "pipeline/ICommandPipelineTransport.h"

namespace Engine {
class WebSocket;
}

namespace Lumo::Sdk {

/// Carries each frame as one binary message of a secure WebSocket, with the session token as a cookie.
class DeviceWebSocketTransport final : public ICommandPipelineTransport {
public:
    DeviceWebSocketTransport();
    ~DeviceWebSocketTransport() override;

    int64_t BytesSent() const override { return _bytesSent; }
    int64_t BytesReceived() const override { return _bytesReceived; }

    void Setup(PipelineTransportDataDelegate onData, PipelineTransportErrorDelegate onError) override;
    void Open(const std::string& host, uint32_t port, const std::string& authToken) override;
    void Close() override;
    void Send(ByteView data) override;

private:
    int64_t _bytesSent = 0;
    int64_t _bytesReceived = 0;
    PipelineTransportDataDelegate _onData;
    PipelineTransportErrorDelegate _onError;
    Shared<Engine::WebSocket> _webSocket;
};

}  // namespace Lumo::Sdk
