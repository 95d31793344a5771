#pragma once

#include "core/Core.h"
#include "service/messages/PlatformCommand.h"

namespace Lumo::Sdk {

class LumoMessageBuilder;

/// What every sequenced request begins with. The builders below add their own fields, which filters may change.
struct CommandPipelineBuilderBase {
    int64_t SequenceNumber = 0;
    int64_t Time = 0;

    /// A frame with the type, the sequence and the time written.
    LumoMessageBuilder Begin(PlatformCommand type) const;
};

struct CommandBuilder : CommandPipelineBuilderBase {
    Bytes CommandPayload;

    Bytes Build() const;
};

struct ModelLoadBuilder : CommandPipelineBuilderBase {
    /// Empty for the primary model.
    std::string ModelId;
    std::optional<Bytes> Checksum;

    Bytes Build() const;
};

/// For discovery, both members are the record class's short name.
struct ContentRequest {
    std::string Path;
    std::string Type;
};

struct ContentLoadBuilder : CommandPipelineBuilderBase {
    PlatformCommand LoadType = PlatformCommand::LoadContent;
    Guid TransactionId;
    ContentRequest Request;
    List<Bytes> Checksums;

    Bytes Build() const;
};

struct DiscoveryBuilder : CommandPipelineBuilderBase {
    Guid TransactionId;
    std::string TypeName;
    std::string QueryName;
    List<std::string> Parameters;
    ContentRequest Request;

    Bytes Build() const;
};

struct GetDiscoverableBuilder : CommandPipelineBuilderBase {
    Guid TransactionId;
    ContentRequest Request;
    List<std::string> Ids;

    Bytes Build() const;
};

}  // namespace Lumo::Sdk
