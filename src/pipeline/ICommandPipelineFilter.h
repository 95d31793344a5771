#pragma once

#include "pipeline/PipelineOptions.h"
#include "pipeline/Requests.h"

namespace Lumo::Sdk {

struct ModelWrapper;

/// Sees, and may change, each request before its frame is built and each shared model before it is loaded.
class ICommandPipelineFilter {
public:
    virtual ~ICommandPipelineFilter() = default;

    /// Returns the device token to use.
    virtual Optional<Bytes> CreateSession(Optional<Bytes> deviceToken) = 0;
    virtual void Setup(const PipelineOptions& options) = 0;
    virtual void FilterCommand(CommandBuilder& builder) = 0;
    virtual void FilterContentLoad(ContentLoadBuilder& builder) = 0;
    virtual void FilterModelLoad(ModelLoadBuilder& builder) = 0;
    virtual void FilterDiscovery(DiscoveryBuilder& builder) = 0;
    virtual void FilterGetDiscoverable(GetDiscoverableBuilder& builder) = 0;
    virtual void FilterIncomingSharedModel(ModelWrapper& model) = 0;
};

}  // namespace Lumo::Sdk
