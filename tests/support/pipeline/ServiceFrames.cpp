/*
 * Builds the bytes that the game service would send, and reads back the start of what a client
 * sent. Tests pass the built frames to a transport double and check the client's frames through
 * `ClientFrame`.
 */
#include "support/pipeline/ServiceFrames.h"

#include "service/messages/LumoMessageReader.h"

namespace Testing {

using namespace Lumo::Sdk;

// The fields follow one another without names, so their order matters. The token is written only
// under the status that announces it.
Bytes CreateReply::Build() const {
    const auto status = NewDeviceToken ? CreateSessionStatus::DeviceTokenCreated : CreateSessionStatus::OK;
    LumoMessageBuilder frame = LumoMessageBuilder::CommandResponse(0);
    frame.Write(PlatformCommand::CreateSession).Write(static_cast<uint8_t>(status));
    frame.WriteRaw(SessionId).Write(ServiceTime).Write(PublicId);
    if (NewDeviceToken) frame.Write(*NewDeviceToken);
    return frame.Write(ApplicationVersion).Write(ContentBaseAddress).Write(StringDictionary()).BuildCopy();
}

Bytes ResumeReply(int64_t highestRequestReceived) {
    return ServiceMessage(0, PlatformCommand::ResumeSession, static_cast<uint8_t>(ResumeSessionStatus::OK),
                          highestRequestReceived);
}

Bytes Enveloped(ByteView frame, bool compressed) {
    Bytes envelope = compressed ? Gzip(frame) : ToBytes(frame);
    // Added after compression, so the header itself stays plain; its second byte is 1 for a
    // gzipped body, else 0.
    envelope.insert(envelope.begin(), {1, compressed, 9, 9, 9, 9});
    return envelope;
}

ClientFrame::ClientFrame(const Bytes& frame) {
    using enum PlatformCommand;
    LumoMessageReader reader(frame);
    Type = static_cast<PlatformCommand>(reader.ReadByte());
    const List<PlatformCommand> sequenced{GetModelData, ModelCommand,      LoadContent,     LoadContentClientOnly,
                                          DiscoverV3,   GetDiscoverableV3, ClientAnalytics, NotificationRegister};
    // For a type outside the list the next bytes are not read, and `Sequence` stays 0.
    if (sequenced.Contains(Type)) Sequence = reader.ReadInt64();
}

}  // namespace Testing
