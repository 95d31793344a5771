/*
 * Turns each request builder into the bytes of its frame. Begin writes the shared start, and each
 * Build appends its own fields in the order the service reads them, so reordering a chain of
 * writes changes the protocol.
 */
#include "pipeline/Requests.h"

#include "service/messages/LumoMessageBuilder.h"

namespace Lumo::Sdk {

LumoMessageBuilder CommandPipelineBuilderBase::Begin(PlatformCommand type) const {
    LumoMessageBuilder frame = LumoMessageBuilder::Command();
    frame.Write(type).Write(SequenceNumber).Write(Time);
    return frame;
}

Bytes CommandBuilder::Build() const {
    return Begin(PlatformCommand::ModelCommand).Write(CommandPayload).BuildCopy();
}

Bytes ModelLoadBuilder::Build() const {
    LumoMessageBuilder frame = Begin(PlatformCommand::GetModelData);
    frame.Write(ModelId);
    // A missing checksum writes nothing, not even a marker, so the frame then ends after the model
    // id.
    if (Checksum) frame.Write(*Checksum);
    return frame.BuildCopy();
}

Bytes ContentLoadBuilder::Build() const {
    LumoMessageBuilder frame = Begin(LoadType);
    // The count goes ahead of the checksums to tell the reader how many follow.
    frame.Write(TransactionId).Write(Request.Type).Write(Request.Path).Write(Checksums.Count());
    for (const Bytes& checksum : Checksums) frame.Write(checksum);
    return frame.BuildCopy();
}

Bytes DiscoveryBuilder::Build() const {
    LumoMessageBuilder frame = Begin(PlatformCommand::DiscoverV3);
    // Request is not part of this frame.
    return frame.Write(TransactionId).Write(TypeName).Write(QueryName).Write(Parameters).BuildCopy();
}

Bytes GetDiscoverableBuilder::Build() const {
    return Begin(PlatformCommand::GetDiscoverableV3).Write(TransactionId).Write(Request.Type).Write(Ids).BuildCopy();
}

}  // namespace Lumo::Sdk
