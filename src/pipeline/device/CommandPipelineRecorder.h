#pragma once

#include <fstream>

#include "core/io/Files.h"
#include "pipeline/ICommandPipelineFilter.h"

namespace Lumo::Sdk {

class IClientGameEntryPoint;

/// Writes everything that passes through the pipeline to an XML file, for a developer to read. It changes nothing.
class CommandPipelineRecorder final : public ICommandPipelineFilter {
public:
    static constexpr char c_prefsPath[] = "CommandPipeline_Recording_Path";
    static constexpr char c_prefsEnabled[] = "CommandPipeline_Recording_Enabled";

    /// Throws when the file exists already or cannot be made.
    CommandPipelineRecorder(const IClientGameEntryPoint& game, const Path& file, int64_t startTime);

    /// Finishes the document.
    ~CommandPipelineRecorder() override;

    Optional<Bytes> CreateSession(Optional<Bytes> deviceToken) override;
    void Setup(const PipelineOptions& options) override { _options = options; }
    void FilterCommand(CommandBuilder& builder) override;
    void FilterContentLoad(ContentLoadBuilder& builder) override;
    void FilterModelLoad(ModelLoadBuilder& builder) override;
    void FilterDiscovery(DiscoveryBuilder& builder) override;
    void FilterGetDiscoverable(GetDiscoverableBuilder& builder) override;
    void FilterIncomingSharedModel(ModelWrapper& model) override;

private:
    class Element;

    void Write(const Element& element);

    std::ofstream _recordingOutput;
    PipelineOptions _options;
};

}  // namespace Lumo::Sdk
