/*
 * Carries bytes between a client's transport and the test service: Upload connects and sends, and
 * answers gather in _toClient until Pump delivers them.
 */
#include "support/game/service/MemoryLink.h"

namespace Testing {

void MemoryLink::Upload() {
    for (const Bytes& token : std::exchange(_transport->Tokens, {})) {
        // Cleared before Open, whose first answers may arrive during the call.
        _toClient.clear();
        _player = &_service.Open(token, Bind(this, [this](const Bytes& frame) { _toClient.Add(frame); }));
    }
    for (const Bytes& frame : std::exchange(_transport->Sent, {})) {
        if (_player) _service.Receive(*_player, frame);
    }
}

bool MemoryLink::Pump() {
    Upload();
    // Taken out before the check for a connection, so answers gathered after a Cut are dropped.
    const List<Bytes> frames = std::exchange(_toClient, {});
    if (!_player) return false;

    for (const Bytes& frame : frames) _transport->Deliver(frame);
    return !frames.empty();
}

void MemoryLink::Cut() {
    _player = nullptr;
}

}  // namespace Testing
