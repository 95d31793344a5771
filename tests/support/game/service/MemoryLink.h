#pragma once

#include "support/game/service/TestService.h"
#include "support/pipeline/MemoryClient.h"

namespace Testing {

/// Carries frames between an in-memory transport and the test service, when it is pumped.
class MemoryLink final : public Object {
public:
    MemoryLink(TestService& service, Shared<MemoryTransport> transport)
        : _service(service), _transport(std::move(transport)) {}

    /// Hands the service what the client has sent, without delivering the answers.
    void Upload();
    /// Both ways. False when there was nothing to deliver.
    bool Pump();
    /// Loses every frame, also those under way, until the client connects again.
    void Cut();

private:
    TestService& _service;
    Shared<MemoryTransport> _transport;
    ServedPlayer* _player = nullptr;
    List<Bytes> _toClient;
};

}  // namespace Testing
