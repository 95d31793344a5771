#pragma once

#include <string>

namespace Engine {

/// A "wss://" address, taken apart.
struct WebSocketAddress {
    /// An IPv6 address comes without its brackets.
    std::string Host;
    std::string Port;
    /// The value of the "Host" header.
    std::string Authority;
    /// The path with its query.
    std::string Target;

    /// Throws for anything but a well-formed "wss://" address.
    static WebSocketAddress Parse(const std::string& url);
};

}  // namespace Engine
