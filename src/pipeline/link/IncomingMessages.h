#pragma once

#include <map>

#include "pipeline/link/ServiceLink.h"

namespace Lumo::Sdk {

/// Unwraps what the transport delivers and hands the service's messages on strictly in their order, each once. Whatever
/// goes wrong with one message is reported, and the next is handled as usual.
class IncomingMessages {
public:
    /// Receives the reader after the type byte.
    using Handler = Action<PlatformCommand, LumoMessageReader&>;

    IncomingMessages(ServiceLink& link, Handler handle) : _link(link), _handle(std::move(handle)) {}

    void Receive(ByteView data);

    int64_t LastHandledMessageSequence() const { return _lastHandledMessageSequence; }

    /// When a message first arrived ahead of its turn; none while nothing is waited for.
    const Optional<int64_t>& MissedMessageTime() const { return _missedMessageTime; }
    void StopWaitingForMissedMessage() { _missedMessageTime.reset(); }

private:
    void Order(ByteView message);
    void HoldBack(int64_t sequence, PlatformCommand type, ByteView message);
    void HandleIncomingMessage(ByteView message);
    void AcknowledgeProgress();
    void NoteMissedMessageReceived(PlatformCommand type, size_t size);
    void Guarded(const auto& work);

    ServiceLink& _link;
    Handler _handle;
    std::map<int64_t, Bytes> _incomingMessageQueue;
    int64_t _lastHandledMessageSequence = 0;
    int64_t _missedMessageSequence = 0;
    Optional<int64_t> _missedMessageTime;
};

}  // namespace Lumo::Sdk
