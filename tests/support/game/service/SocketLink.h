#pragma once

#include "support/game/service/TestService.h"
#include "support/net/HttpTestServer.h"
#include "support/net/TestCertificate.h"
#include "support/net/WebSocketTestServer.h"

namespace Testing {

/// Puts the test service on a loopback port, for one device at a time, behind a certificate that only this process
/// trusts. The bundles of the service's data folder are served beside it, for download.
class SocketLink final : public Object {
public:
    static constexpr const char* Host = "localhost";

    explicit SocketLink(TestService& service);

    uint32_t Port() const { return static_cast<uint32_t>(_socket.Port()); }
    /// Serves what has arrived; call it once a frame.
    void Pump();
    void Cut() { _socket.Cut(); }

    WebSocketTestServer& Socket() { return _socket; }
    const TestCertificate& Certificate() const { return _certificate; }

private:
    void ServeBundles();

    TestService& _service;
    TestCertificate _certificate;
    WebSocketTestServer _socket{_certificate};
    HttpTestServer _downloads;
    size_t _connections = 0;
    ServedPlayer* _player = nullptr;
};

}  // namespace Testing
