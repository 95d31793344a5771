#pragma once

#include "pipeline/Protocol.h"
#include "service/messages/LumoMessageBuilder.h"

// The frames of the game service, for its doubles.

namespace Testing {

/// A message with these fields, each written as its own type is.
template <class... Fields>
Bytes ServiceMessage(int64_t sequence, Lumo::Sdk::PlatformCommand type, const Fields&... fields) {
    auto frame = Lumo::Sdk::LumoMessageBuilder::CommandResponse(sequence);
    frame.Write(type);
    (frame.Write(fields), ...);
    return frame.BuildCopy();
}

template <class... Fields>
Bytes Acknowledgement(int64_t sequence, int64_t request, const Fields&... result) {
    return ServiceMessage(sequence, Lumo::Sdk::PlatformCommand::CommandAcknowledgement, request, int64_t{0}, result...);
}

struct CreateReply {
    int64_t ServiceTime = 0;
    Guid PublicId = Guid::Parse("11111111-2222-3333-4444-555555555555");
    Bytes SessionId = Bytes(Lumo::Sdk::SessionIdSize, 7);

    /// None when the client's own token was accepted.
    Optional<Bytes> NewDeviceToken = Bytes{1, 2, 3};
    std::string ApplicationVersion = "1.0";
    std::string ContentBaseAddress;

    Bytes Build() const;
};

Bytes ResumeReply(int64_t highestRequestReceived);

/// The version-2 envelope around a frame.
Bytes Enveloped(ByteView frame, bool compressed);

/// How a frame of the client begins. Only a sequenced request has a sequence.
struct ClientFrame {
    explicit ClientFrame(const Bytes& frame);

    Lumo::Sdk::PlatformCommand Type;
    int64_t Sequence = 0;
};

}  // namespace Testing
