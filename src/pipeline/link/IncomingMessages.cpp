/*
 * Takes raw incoming messages, unwraps those in an envelope, and passes them to `_handle` in
 * sequence order. A message that arrives early is held back until the gap before it closes, and
 * one already handled is dropped. `_lastHandledMessageSequence` drives all of this: it decides
 * what is next, which held message is released and what is acknowledged.
 */
#include "pipeline/link/IncomingMessages.h"

#include "service/messages/LumoMessageBuilder.h"
#include "service/messages/LumoMessageReader.h"

namespace Lumo::Sdk {
namespace {

constexpr int64_t c_ackIncomingCommandsPeriod = 10;
constexpr size_t c_envelopeSize = 6;
constexpr size_t c_maxInflatedSize = 64 << 20;

bool IsEnvelope(ByteView data) {
    return !data.empty() && data[0] == 1;
}

// Byte 1 tells whether the content, which starts at byte 6, is gzipped. Inflating is capped at 64
// MiB, so that a small message cannot claim unbounded memory.
Bytes ExtractMessageV2(ByteView envelope) {
    if (envelope.size() < c_envelopeSize) throw FormatException("The message envelope is cut short.");
    const bool isCompressed = envelope[1] == 1;
    const ByteView content = envelope.subspan(c_envelopeSize);
    return isCompressed ? Gunzip(content, c_maxInflatedSize) : ToBytes(content);
}

}  // namespace

void IncomingMessages::Guarded(const auto& work) {
    try {
        work();
    } catch (const std::exception& error) {
        _link.LogAndReport(SdkTransportError::Unknown,
                           Format("Failed to handle incoming message. {0}", ErrorText(error)));
    }
}

void IncomingMessages::Receive(ByteView data) {
    // The extracted bytes are a temporary that lives until the end of this statement, so the view
    // `Order` takes stays valid throughout.
    Guarded([&] { IsEnvelope(data) ? Order(ExtractMessageV2(data)) : Order(data); });
}

void IncomingMessages::Order(ByteView message) {
    LumoMessageReader reader(message);
    const int64_t sequence = reader.ReadInt64();
    const int64_t expected = _lastHandledMessageSequence + 1;

    // Sequence 0 stands outside the order: it passes both checks and is handled at once, without
    // moving the last handled sequence.
    if (sequence > expected) return HoldBack(sequence, static_cast<PlatformCommand>(reader.ReadByte()), message);
    if (sequence != 0 && sequence != expected) {
        return _link.Log->Trace([&] {
            return Format(
                "Received command with sequence which is already executed. Ignoring it. Sequence: {0} "
                "LastHandledMessageSequence: {1}",
                sequence, _lastHandledMessageSequence);
        });
    }

    _link.Log->Trace([&] { return Format("Received message with sequence {0}", sequence); });
    Guarded([&] { HandleIncomingMessage(message); });
    // Each handled message moves the key looked up here. With 3 handled and 5 and 6 held, the
    // arrival of 4 releases 5, then 6, and stops at 7. Each has its own `Guarded`, so one that
    // throws does not keep back the rest.
    while (const auto next = _incomingMessageQueue.extract(_lastHandledMessageSequence + 1)) {
        _heldBackBytes -= next.mapped().size();
        Guarded([&] { HandleIncomingMessage(next.mapped()); });
    }
    if (_incomingMessageQueue.empty()) _heldBackSince.reset();
}

void IncomingMessages::HoldBack(int64_t sequence, PlatformCommand type, ByteView message) {
    _link.Log->Trace([&] {
        return Format("Received out of order message. Queueing it up. currentSequence: {0} sequence: {1} type: {2}",
                      _lastHandledMessageSequence, sequence, type);
    });
    Bytes& held = _incomingMessageQueue[sequence];
    // A sequence held already is replaced, so its old size leaves the total first; a new entry is
    // empty and subtracts nothing.
    _heldBackBytes -= held.size();
    // The count already includes the new entry, while the bytes do not yet include the message.
    if (_incomingMessageQueue.size() > MaxHeldBackMessages || _heldBackBytes + message.size() > MaxHeldBackBytes) {
        _incomingMessageQueue.erase(sequence);
        _link.Log->Warn([&] {
            return Format("{0} messages of {1} bytes wait for message {2}, resuming", _incomingMessageQueue.size(),
                          _heldBackBytes, _lastHandledMessageSequence + 1);
        });
        return _onOverflow();
    }
    held = ToBytes(message);
    _heldBackBytes += held.size();
    if (!_heldBackSince) _heldBackSince = _link.Time();
    // One gap is reported once: with 7 handled, 9 reports 8 as missed, and 10 adds no second
    // report.
    if (_missedMessageTime) return;

    _missedMessageTime = _link.Time();
    _missedMessageSequence = _lastHandledMessageSequence + 1;
    _link.Log->Info([&] { return Format("Missed message sequence {0}", _missedMessageSequence); });
    _link.Track({.ClientEventType = "MissedMessage", .ModelRef = _missedMessageSequence, .SendForEveryPlayer = true});
}

// `_missedMessageSequence` is kept, so the missed message is still noted when it comes.
void IncomingMessages::AwaitResend() {
    _incomingMessageQueue.clear();
    _heldBackBytes = 0;
    _missedMessageTime.reset();
    _heldBackSince.reset();
}

void IncomingMessages::HandleIncomingMessage(ByteView message) {
    LumoMessageReader reader(message);
    const int64_t sequence = reader.ReadInt64();
    if (sequence > 0) {
        // Set before `_handle` runs, so a message whose handler throws counts as handled and does
        // not block its successors.
        _lastHandledMessageSequence = sequence;
        if (sequence % c_ackIncomingCommandsPeriod == 0) AcknowledgeProgress();
    }

    const auto type = static_cast<PlatformCommand>(reader.ReadByte());
    if (sequence > 0 && sequence == _missedMessageSequence) NoteMissedMessageReceived(type, message.size());
    _handle(type, reader);
}

void IncomingMessages::AcknowledgeProgress() {
    LumoMessageBuilder frame = LumoMessageBuilder::Command();
    frame.Write(PlatformCommand::LastReceivedMessageSequence).Write(_lastHandledMessageSequence).Write(_link.Time());
    _link.Dispatch(frame.BuildCopy());
}

void IncomingMessages::NoteMissedMessageReceived(PlatformCommand type, size_t size) {
    // Zero means that no message is missed, so the arrival is reported only once.
    const int64_t sequence = std::exchange(_missedMessageSequence, 0);
    _missedMessageTime.reset();
    _link.Log->Info([&] { return Format("Received missed message sequence {0}", sequence); });
    _link.Track({.ClientEventType = "MissedMessageReceived",
                 .DataType = EnumName(type),
                 .Size = size,
                 .ModelRef = sequence,
                 .SendForEveryPlayer = true});
}

}  // namespace Lumo::Sdk
