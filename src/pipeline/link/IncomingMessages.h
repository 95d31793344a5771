#pragma once

#include <map>

#include "pipeline/link/ServiceLink.h"

namespace Lumo::Sdk {

/// Unwraps what the transport delivers and hands the service's messages on strictly in their order, each once. Whatever
/// goes wrong with one message is reported, and the next is handled as usual.
class IncomingMessages {
public:
    /// What may wait for an earlier message. A service that sends more ahead is taken for a broken link.
    static constexpr size_t MaxHeldBackMessages = 1'000;
    static constexpr size_t MaxHeldBackBytes = size_t{64} << 20;

    /// Receives the reader after the type byte.
    using Handler = Action<PlatformCommand, LumoMessageReader&>;

    /// `onOverflow` is called instead of holding back a message past the bounds; it is to resume the session.
    IncomingMessages(ServiceLink& link, Handler handle, Action<> onOverflow)
        : _link(link), _handle(std::move(handle)), _onOverflow(std::move(onOverflow)) {}

    void Receive(ByteView data);

    int64_t LastHandledMessageSequence() const { return _lastHandledMessageSequence; }

    /// Since when messages have waited ahead of their turn without a break; none while none waits. A message that
    /// fills one gap may leave others waiting behind the next, so this may be earlier than the gap now watched.
    const Optional<int64_t>& HeldBackSince() const { return _heldBackSince; }

    /// For a resume, after which the service sends again all that follows the last message handled: what was held back
    /// is dropped, and the missing message is no longer waited for.
    void AwaitResend();

private:
    void Order(ByteView message);
    void HoldBack(int64_t sequence, PlatformCommand type, ByteView message);
    void HandleIncomingMessage(ByteView message);
    void AcknowledgeProgress();
    void NoteMissedMessageReceived(PlatformCommand type, size_t size);
    void Guarded(const auto& work);

    ServiceLink& _link;
    Handler _handle;
    Action<> _onOverflow;
    std::map<int64_t, Bytes> _incomingMessageQueue;
    size_t _heldBackBytes = 0;
    int64_t _lastHandledMessageSequence = 0;
    int64_t _missedMessageSequence = 0;
    Optional<int64_t> _missedMessageTime;
    Optional<int64_t> _heldBackSince;
};

}  // namespace Lumo::Sdk
