#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

struct WebSocketRequest {
    /// "wss://host[:port][/path]".
    std::string Url{};
    std::string SubProtocol{};
    /// Names and values, sent with the opening request.
    std::vector<std::pair<std::string, std::string>> Cookies{};
    /// A larger incoming message is an error.
    std::size_t MaxMessageSize = std::size_t{64} << 20;
};

/// Called on the main thread, from `MainThread::RunPosted`. Each may be empty, and each may destroy the socket.
struct WebSocketHandlers {
    /// A whole binary message, however it was split on the way. Text messages are dropped.
    std::function<void(std::vector<std::uint8_t> message)> OnMessage{};
    /// Payload arrived, finished or not. Every byte is reported once, before the message that holds it.
    std::function<void(std::size_t byteCount)> OnBytesReceived{};
    /// Opening failed, the link broke or the peer closed it. Called at most once, and last.
    std::function<void(const std::string& description)> OnError{};
};

/// A secure WebSocket client that sends no origin and offers no extension. The certificate and the host name are
/// verified (`SSL_CERT_FILE` replaces the system's store). Nothing blocks the caller.
class WebSocket {
public:
    /// Starts opening. Throws for a malformed address, sub-protocol or cookie.
    WebSocket(const WebSocketRequest& request, WebSocketHandlers handlers);
    /// Drops the link without a closing handshake; no handler is called afterwards.
    ~WebSocket();
    WebSocket(const WebSocket&) = delete;
    WebSocket& operator=(const WebSocket&) = delete;

    /// One binary message. Those sent while the socket is opening wait for it, in order.
    void Send(std::vector<std::uint8_t> message);

private:
    class Connection;
    std::shared_ptr<Connection> _connection;
};

}  // namespace Engine
