#include "pipeline/device/DeviceWebSocketTransport.h"

#include "engine/net/WebSocket.h"
#include "engine/platform/Application.h"
#include "engine/scene/Host.h"

namespace Lumo::Sdk {

DeviceWebSocketTransport::DeviceWebSocketTransport() {
    Engine::Application::Quitting().Add(this, &DeviceWebSocketTransport::Close);
}

DeviceWebSocketTransport::~DeviceWebSocketTransport() = default;

void DeviceWebSocketTransport::Setup(PipelineTransportDataDelegate onData, PipelineTransportErrorDelegate onError) {
    _onData = std::move(onData);
    _onError = std::move(onError);
}

void DeviceWebSocketTransport::Open(const std::string& host, uint32_t port, const std::string& authToken) {
    Close();
    const Engine::WebSocketRequest request{.Url = Format("wss://{0}:{1}/v2/edge", host, port),
                                           .SubProtocol = "v2.lumo.binary",
                                           .Cookies = {{"edge_auth", authToken}}};
    const auto count = [this](size_t byteCount) { _bytesReceived += static_cast<int64_t>(byteCount); };
    _webSocket = New<Engine::WebSocket>(
        request,
        Engine::WebSocketHandlers{.OnMessage = _onData, .OnBytesReceived = Bind(this, count), .OnError = _onError});
}

void DeviceWebSocketTransport::Close() {
    if (!_webSocket) return;
    _webSocket = nullptr;
    // What the link carried is let go, and so is what the pipeline held back for it, which a resume drops first: a
    // service that sent far ahead of its turn may have left tens of megabytes free in the heap.
    Engine::Host::GiveBackFreeMemory();
}

void DeviceWebSocketTransport::Send(ByteView data) {
    _bytesSent += std::ssize(data);
    // The socket is gone once the application quits, while other quit handlers may still execute commands.
    if (_webSocket) _webSocket->Send(ToBytes(data));
}

}  // namespace Lumo::Sdk
